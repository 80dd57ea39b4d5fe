' The three classes by programmatic identifier; each object is one of its own.
Option Explicit

Sub Check(what, actual, expected)
    If actual = expected Then
        WScript.Echo "ok   " & what & " = " & actual
    Else
        WScript.Echo "FAIL " & what & " = " & actual & ", expected " & expected
    End If
End Sub

Dim progId, a, b
For Each progId In Array("Torvane.Tools", "Torvane.CTracker", "Torvane.CErr")
    Set a = CreateObject(progId)
    Set b = CreateObject(progId)
    Check progId & ": two objects", a Is b, False
    Set a = Nothing
    Set b = Nothing
Next

On Error Resume Next
Set a = CreateObject("Torvane.Nothing")
Check "Torvane.Nothing cannot be created", Err.Number, 429
Err.Clear
On Error GoTo 0

' Properties by name on the two classes that have them, without writing any file.
Dim errs
Set errs = CreateObject("Torvane.CErr")
Check "CErr.ErrorsLogged", errs.ErrorsLogged, 0
errs.Filename = "other.log"
Check "CErr.Filename", errs.Filename, "other.log"
Check "CErr.filename", errs.filename, "other.log"
Set errs = Nothing
WScript.Echo "done"
