' Torvane in a few lines: the two Tools functions, a trace file from CTracker, and an
' error stack from CErr dumped to its log file. Run from an empty folder:
'   wine cscript //nologo demo.vbs
Option Explicit

Dim fso
Set fso = CreateObject("Scripting.FileSystemObject")

Sub Show(fileName)
    WScript.Echo "----- " & fileName & " -----"
    If fso.FileExists(fileName) Then
        Dim stream
        Set stream = fso.OpenTextFile(fileName, 1)
        If Not stream.AtEndOfStream Then WScript.Echo stream.ReadAll
        stream.Close
    Else
        WScript.Echo "(no such file)"
    End If
    WScript.Echo "-----"
End Sub

' --- Tools: the application object -------------------------------------------
Dim tools
Set tools = CreateObject("Torvane.Tools")
WScript.Echo "Tools"
WScript.Echo "  FileExist(""demo.vbs"" beside us)  = " & tools.FileExist(WScript.ScriptFullName)
WScript.Echo "  FileExist(""no-such-file.txt"")    = " & tools.FileExist("no-such-file.txt")
WScript.Echo "  ConvertBin2Dec(""101"")            = " & tools.ConvertBin2Dec("101")
WScript.Echo "  ConvertBin2Dec(""11111111"")       = " & tools.ConvertBin2Dec("11111111")
WScript.Echo "  ConvertBin2Dec(""10a1"")           = " & tools.ConvertBin2Dec("10a1") & "  (not binary)"
WScript.Echo ""

' --- CTracker: a trace file ---------------------------------------------------
' A new file name first, so that no question about overwriting comes up.
Dim tracker, i
Set tracker = CreateObject("Torvane.CTracker")
tracker.Filename = "demo-trace.txt"
tracker.CallTrace "Main"
For i = 1 To 3
    tracker.VarTrace "i = " & i
Next
tracker.CallTrace "Main done"
WScript.Echo "CTracker wrote to " & tracker.Filename & " (viewport shown: " & tracker.ViewPort & ")"
Set tracker = Nothing  ' closes the trace file
Show "demo-trace.txt"
WScript.Echo ""

' --- CErr: an error stack logged from a class with a Name -------------------
Class Invoice
    Public Name
    Private Sub Class_Initialize()
        Name = "Invoice"
    End Sub

    Public Sub Load(errs, fileName)
        If Not fso.FileExists(fileName) Then errs.Log Me, "Load", 53
    End Sub

    Public Sub Print(errs)
        errs.Log Me, "Print", &H800402C8  ' ERR_Print_s
    End Sub
End Class

Dim errs, invoice
Set errs = CreateObject("Torvane.CErr")
errs.Filename = "demo-errors.log"
Set invoice = New Invoice
invoice.Load errs, "missing-invoice.txt"
invoice.Print errs
WScript.Echo "CErr holds " & errs.ErrorsLogged & " errors; dumping them to " & errs.Filename
errs.Dump
WScript.Echo "after Dump it holds " & errs.ErrorsLogged
Set errs = Nothing
Show "demo-errors.log"
