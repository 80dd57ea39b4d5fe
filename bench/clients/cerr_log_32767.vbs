' 32767 Log calls from a script class and one Dump, timed with Timer; an empty late-bound
' call on a script object is timed alongside as the baseline. Run by hand in a wine session:
'   scripts/wine-session.sh PREFIX wine cscript //nologo bench/clients/cerr_log_32767.vbs
' (with Torvane.dll registered in PREFIX), from a scratch folder: it writes Error.Log there.
Option Explicit

Class Form
    Public Property Get Name
        Name = "frmOrders"
    End Property
    Public Sub Nothing0()
    End Sub
End Class

Const kCount = 32767
Dim e, f, i, t0, t1, t2, t3, fso
Set fso = CreateObject("Scripting.FileSystemObject")
If fso.FileExists("Error.Log") Then fso.DeleteFile "Error.Log"
Set f = New Form
Set e = CreateObject("Torvane.CErr")

t0 = Timer
For i = 1 To kCount
    e.Log f, "btnSave_Click", 53
Next
t1 = Timer
e.Dump
t2 = Timer
For i = 1 To kCount
    f.Nothing0
Next
t3 = Timer

WScript.Echo "entries after dump: " & e.ErrorsLogged & ", file bytes: " & fso.GetFile("Error.Log").Size
WScript.Echo "log x" & kCount & ": " & FormatNumber(t1 - t0, 3) & " s"
WScript.Echo "dump: " & FormatNumber(t2 - t1, 3) & " s"
WScript.Echo "total: " & FormatNumber(t2 - t0, 3) & " s"
WScript.Echo "empty script call x" & kCount & ": " & FormatNumber(t3 - t2, 3) & " s"
