' Torvane.dll from a script with nothing registered. The script host needs the manifest: in a
' folder of its own put a copy of cscript.exe (64-bit: C:\Windows\System32, 32-bit:
' C:\Windows\SysWOW64), regfree.exe.manifest copied as cscript.exe.manifest (it fits any
' program), and Torvane.dll and Torvane.X.manifest of that architecture, then run:
'   .\cscript.exe //nologo regfree.vbs
' (Measured under Wine. Windows prefers a manifest inside a program to the file beside it, so
' there the script host must be one that carries none.)
Option Explicit

Dim failures
failures = 0

Sub Check(ok, what)
    If ok Then
        WScript.Echo "ok   " & what
    Else
        WScript.Echo "FAIL " & what
        failures = failures + 1
    End If
End Sub

Dim fso, tools, tracker, errs
Set fso = CreateObject("Scripting.FileSystemObject")

Set tools = CreateObject("Torvane.Tools")
Check tools.ConvertBin2Dec("1101") = 13, "Tools.ConvertBin2Dec(""1101"") = 13"
Check tools.FileExist(WScript.ScriptFullName), "Tools.FileExist(this script)"

' Naming a file that exists would ask whether to overwrite it.
If fso.FileExists("regfree-script-trace.txt") Then fso.DeleteFile "regfree-script-trace.txt"
Set tracker = CreateObject("Torvane.CTracker")
tracker.Filename = "regfree-script-trace.txt"
tracker.CallTrace "main"
tracker.VarTrace "registered = no"
Set tracker = Nothing
Check fso.FileExists("regfree-script-trace.txt"), "CTracker traced to regfree-script-trace.txt"

Set errs = CreateObject("Torvane.CErr")
Check errs.ErrorsLogged = 0, "CErr.ErrorsLogged = 0"

If failures = 0 Then
    WScript.Echo "all done"
    WScript.Quit 0
End If
WScript.Echo "something failed"
WScript.Quit 1
