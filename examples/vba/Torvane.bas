Attribute VB_Name = "TorvaneExample"
' Torvane from VBA (Excel, Access, Word): a tracer around a macro, an error stack filled in the
' error handler and dumped to a log file, and Tools.FileExist.
'
' Not run by the project's tests: VBA cannot run on the machine that builds Torvane. The module
' keeps to the documented use of each member, and a test checks that every member and
' enumeration name in it exists in the library's type table.
'
' Setting up (early bound, as written here):
'   1. Register the Torvane.dll of your Office's bitness (x86 for 32-bit Office, x64 for
'      64-bit Office), see docs/user-guide.md, "Installing".
'   2. In the VBA editor (Alt+F11): Tools > References..., tick "Torvane" (Browse... to
'      lib\x86\Torvane.tlb or lib\x64\Torvane.tlb if it is not listed), OK.
'   3. File > Import File... and pick this file. Run RunImport from the Macros dialog.
'
' Late bound (no reference needed): declare the objects As Object and create them by name,
'   Dim tracker As Object
'   Set tracker = CreateObject("Torvane.CTracker")
'   Dim errs As Object
'   Set errs = CreateObject("Torvane.CErr")
'   Dim torTools As Object
'   Set torTools = CreateObject("Torvane.Tools")
' and use the numbers instead of the enumeration names, which only a reference makes known:
'   ERR_FileNotFound_s = -2147220891, OKCancel = 1, STAT_Cancel = 1.
Option Explicit

' Every procedure of the module can trace to the one tracker; errors go to one error stack.
Private tracker As Torvane.CTracker
Private errs As Torvane.CErr

' The macro to run: traces into Import-Trace.txt, logs errors into Import-Errors.log, both in
' the current folder (CurDir) unless the names say otherwise.
Public Sub RunImport()
    Set tracker = New Torvane.CTracker
    tracker.Filename = "Import-Trace.txt"   ' asks before overwriting an existing file
    tracker.ViewPort = True                  ' the small window with the latest line
    Set errs = New Torvane.CErr
    errs.Filename = "Import-Errors.log"      ' appended to, never overwritten

    tracker.CallTrace "RunImport"
    ImportOrders "C:\Data\orders.csv"
    ImportOrders "C:\Data\no-such-file.csv"

    tracker.VarTrace "errors logged = " & errs.ErrorsLogged
    If errs.ErrorsLogged > 0 Then errs.Dump  ' writes the entries now, newest first, and empties the stack

    tracker.Quit                             ' closes the window; the trace file stays open
    Set tracker = Nothing                    ' closes the trace file
    Set errs = Nothing                       ' an error stack released with entries dumps them itself
End Sub

Private Sub ImportOrders(ByVal path As String)
    On Error GoTo Failed
    tracker.CallTrace "ImportOrders"
    tracker.VarTrace "path = " & path

    Dim torTools As New Torvane.Tools
    If Not torTools.FileExist(path) Then
        ' Asks the user; the answer comes back as a StatusCodes value.
        If errs.Dlg(ERR_FileNotFound_s, OKCancel, path) = STAT_Cancel Then Exit Sub
        Err.Raise 53                         ' File not found: logged below like any other error
    End If

    Dim flags As Long
    flags = torTools.ConvertBin2Dec("101")   ' 5: a string of 0 and 1 read as a binary number
    tracker.VarTrace "flags = " & flags

    Dim fileNo As Integer
    fileNo = FreeFile
    Open path For Input As #fileNo
    ' ... read the orders ...
    Close #fileNo
    Exit Sub

Failed:
    ' Log reads the Name property of the object it is given (here the host application; in a
    ' UserForm or class module pass Me) and leaves Err as it was.
    errs.Log Application, "ImportOrders", Err.Number
    tracker.VarTrace "error " & Err.Number & ": " & Err.Description
End Sub
