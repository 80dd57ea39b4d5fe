' Traces through Torvane.CTracker by name and reads the trace file back.
' The name is set before the first trace call, to a file that does not exist yet: no question.
Option Explicit

Dim fso, tracker, name, stream, lines, failures
failures = 0
Set fso = CreateObject("Scripting.FileSystemObject")

Sub Check(ok, what)
    If ok Then
        WScript.Echo "ok " & what
    Else
        WScript.Echo "FAIL " & what
        failures = failures + 1
    End If
End Sub

name = fso.BuildPath(fso.GetAbsolutePathName("."), "client trace.txt")
If fso.FileExists(name) Then fso.DeleteFile name

Set tracker = CreateObject("Torvane.CTracker")
Check tracker.Filename = "Tracker.txt", "default name"
Check tracker.ViewPort = False, "no window at creation"
tracker.Filename = name
Check tracker.Filename = name, "name stored"
Check fso.FileExists(name), "file opened by the assignment"

tracker.CallTrace "OpenInvoice"
tracker.VarTrace "Total = 42"
tracker.ViewPort = True
Check tracker.ViewPort = True, "window shown"
tracker.CallTrace "Shown" & vbCrLf & "twice"
tracker.Quit
Check tracker.ViewPort = False, "window gone after Quit"
tracker.VarTrace "after Quit"
tracker.CallTrace ""
Set tracker = Nothing

Set stream = fso.OpenTextFile(name, 1)
lines = Split(stream.ReadAll, vbCrLf)
stream.Close
Check UBound(lines) = 9, "nine lines and the final line end, got " & UBound(lines)
If UBound(lines) = 9 Then
    Check lines(0) = String(29, "-"), "first rule"
    ' The session runs under en-US: short date, blank, long time (no time at midnight).
    Dim stamp
    Set stamp = New RegExp
    stamp.Pattern = "^Torvane - \d{1,2}/\d{1,2}/\d{4}( \d{1,2}:\d{2}:\d{2} [AP]M)?$"
    Check stamp.Test(lines(1)), "module and time: " & lines(1)
    Check lines(2) = String(29, "-"), "second rule"
    Check lines(3) = "CT- OpenInvoice", "call line"
    Check lines(4) = "VT- Total = 42", "variable line"
    Check lines(5) = "CT- Shown", "line with a break, first part"
    Check lines(6) = "twice", "line with a break, second part"
    Check lines(7) = "VT- after Quit", "file still open after Quit"
    Check lines(8) = "CT- ", "empty text"
    Check lines(9) = "", "ends with a line end"
End If
Check Not fso.FileExists("Tracker.txt"), "default file never opened"

If failures > 0 Then WScript.Quit 1
