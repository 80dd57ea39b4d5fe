' Torvane from VBScript: the two Tools functions, a trace file from CTracker, and an error
' stack from CErr dumped to its log file. It writes tour-trace.txt and tour-errors.log into
' the current folder, checks what it got, and quits with 0 when all went as expected, else 1.
'   cscript //nologo tour.vbs
Option Explicit

Dim fso, failures
Set fso = CreateObject("Scripting.FileSystemObject")
failures = 0

Sub Check(ok, what)
    If ok Then
        WScript.Echo "  ok      " & what
    Else
        WScript.Echo "  FAILED  " & what
        failures = failures + 1
    End If
End Sub

Function ReadAll(fileName)
    ReadAll = ""
    If fso.FileExists(fileName) Then
        Dim stream
        Set stream = fso.OpenTextFile(fileName, 1)
        If Not stream.AtEndOfStream Then ReadAll = stream.ReadAll
        stream.Close
    End If
End Function

Sub Show(fileName)
    WScript.Echo "  ----- " & fileName & " -----"
    WScript.Echo ReadAll(fileName)
    WScript.Echo "  -----"
End Sub

' --- Tools: the application object -------------------------------------------
Dim tools
Set tools = CreateObject("Torvane.Tools")
WScript.Echo "Tools"
Check tools.FileExist(WScript.ScriptFullName), "FileExist(this script) is True"
Check Not tools.FileExist("no-such-file.txt"), "FileExist(""no-such-file.txt"") is False"
Check tools.ConvertBin2Dec("101") = 5, "ConvertBin2Dec(""101"") = " & tools.ConvertBin2Dec("101")
Check tools.ConvertBin2Dec("11111111") = 255, "ConvertBin2Dec(""11111111"") = " & tools.ConvertBin2Dec("11111111")
Check tools.ConvertBin2Dec("10a1") = 0, "ConvertBin2Dec(""10a1"") = 0 (not binary)"

' --- CTracker: a trace file ---------------------------------------------------
' An existing trace file makes the tracker ask whether to overwrite it: start without one.
Const traceFile = "tour-trace.txt"
If fso.FileExists(traceFile) Then fso.DeleteFile traceFile
Dim tracker, i
Set tracker = CreateObject("Torvane.CTracker")
tracker.Filename = traceFile       ' opens the file and writes its three-line header
tracker.CallTrace "Main"           ' CT- Main
For i = 1 To 3
    tracker.VarTrace "i = " & i    ' VT- i = 1 ...
Next
tracker.CallTrace "Main done"
WScript.Echo "CTracker wrote to " & tracker.Filename
Set tracker = Nothing              ' closes the trace file
Dim trace
trace = Split(ReadAll(traceFile), vbCrLf)
Check UBound(trace) = 8, "the trace file has 3 header lines and 5 trace lines"
If UBound(trace) = 8 Then
    Check trace(0) = String(29, "-") And Left(trace(1), 10) = "Torvane - ", "the header names the module and the time"
    Check trace(3) = "CT- Main" And trace(4) = "VT- i = 1" And trace(7) = "CT- Main done", "the trace lines are in order"
End If
Show traceFile

' --- CErr: an error stack logged from a class with a Name ---------------------
Class Invoice
    Public Name
    Private Sub Class_Initialize()
        Name = "Invoice"
    End Sub

    Public Sub Load(errs, fileName)
        If Not fso.FileExists(fileName) Then errs.Log Me, "Load", 53    ' File not found
    End Sub

    Public Sub Print(errs)
        errs.Log Me, "Print", &H800402C8                                 ' ERR_Print_s
    End Sub
End Class

Const errorLog = "tour-errors.log"
If fso.FileExists(errorLog) Then fso.DeleteFile errorLog   ' Dump appends: start afresh
Dim errs, invoice
Set errs = CreateObject("Torvane.CErr")
errs.Filename = errorLog
Set invoice = New Invoice
invoice.Load errs, "missing-invoice.txt"
invoice.Print errs
WScript.Echo "CErr"
Check errs.ErrorsLogged = 2, "ErrorsLogged = 2 after two Log calls"
errs.Dump                          ' the newest entry first
Check errs.ErrorsLogged = 0, "ErrorsLogged = 0 after Dump"
Set errs = Nothing
Dim dump
dump = ReadAll(errorLog)
Check InStr(dump, "Begin Dump:") > 0, "the log file holds a dump block"
Check InStr(dump, " 2) Invoice.Print ---2147220792 = ") > 0, "entry 2 is Invoice.Print"
Check InStr(dump, " 1) Invoice.Load -- 53 = ") > 0, "entry 1 is Invoice.Load"
Show errorLog

If failures > 0 Then
    WScript.Echo failures & " check(s) failed."
    WScript.Quit 1
End If
WScript.Echo "All checks passed."
WScript.Quit 0
