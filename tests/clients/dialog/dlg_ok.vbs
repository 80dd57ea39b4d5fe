' CErr.Dlg late bound with the error code alone: the dialog shows message 101 with its marker
' and one "OK" button, which the helper program presses; Dlg then returns STAT_Ok.
Option Explicit
Dim shell, clicker, helper, cerr, status, fso, seen

Set shell = CreateObject("WScript.Shell")
' Wine counts the terminating null into the expanded text: drop it.
clicker = Replace(shell.ExpandEnvironmentStrings("%TORVANE_DIALOG_CLICKER%"), Chr(0), "")
If clicker = "%TORVANE_DIALOG_CLICKER%" Then
    WScript.Echo "FAIL TORVANE_DIALOG_CLICKER names no helper program"
    WScript.Quit 1
End If
Set helper = shell.Exec("""" & clicker & """ OK")

Set cerr = CreateObject("Torvane.CErr")
status = cerr.Dlg(&H80040265)
WScript.Echo "status " & status & " (" & TypeName(status) & ")"
Set cerr = Nothing

' The helper ends within seconds of the window (it gives up after a minute without one).
' Wine's Exec object has no ExitCode: the helper's last line says how the dialog ended.
Do While helper.Status = 0
Loop

' What the helper saw on the window before it pressed the button.
Set fso = CreateObject("Scripting.FileSystemObject")
If Not fso.FileExists("dialog_seen.txt") Then
    WScript.Echo "FAIL the helper wrote nothing"
    WScript.Quit 1
End If
Set seen = fso.OpenTextFile("dialog_seen.txt", 1)
Do While Not seen.AtEndOfStream
    WScript.Echo seen.ReadLine
Loop
seen.Close
