' Tools from VBScript: both functions on files of this folder, and calls that cannot be made.
Option Explicit

Dim tools, fso
Set tools = CreateObject("Torvane.Tools")
Set fso = CreateObject("Scripting.FileSystemObject")
fso.CreateTextFile("present.txt", True).Close
fso.CreateFolder "folder"

Sub Check(what, actual, expected)
    If TypeName(actual) = TypeName(expected) And actual = expected Then
        WScript.Echo "ok   " & what & " = " & actual
    Else
        WScript.Echo "FAIL " & what & " = " & actual & " (" & TypeName(actual) & "), expected " & expected & " (" & TypeName(expected) & ")"
    End If
End Sub

Check "FileExist(""present.txt"")", tools.FileExist("present.txt"), True
Check "FileExist(full path)", tools.FileExist(fso.GetAbsolutePathName("present.txt")), True
Check "FileExist(""PRESENT.TXT"")", tools.FileExist("PRESENT.TXT"), True
Check "FileExist(""*.txt"")", tools.FileExist("*.txt"), True
Check "FileExist(""pres?nt.*"")", tools.FileExist("pres?nt.*"), True
Check "FileExist(""missing.txt"")", tools.FileExist("missing.txt"), False
Check "FileExist(""folder"")", tools.FileExist("folder"), False
Check "FileExist("""")", tools.FileExist(""), False
Check "FileExist(Empty)", tools.FileExist(Empty), False
Check "FileExist(""a<b>|c"")", tools.FileExist("a<b>|c"), False
' Devices are no files, wherever they are named; only * and ? are wildcards.
Check "FileExist(""NUL"")", tools.FileExist("NUL"), False
Check "FileExist(""COM1"")", tools.FileExist("COM1"), False
Check "FileExist(""CON.txt"")", tools.FileExist("CON.txt"), False
Check "FileExist(folder\LPT1.txt)", tools.FileExist(fso.BuildPath(fso.GetAbsolutePathName("."), "LPT1.txt")), False
Check "FileExist(""present.tx>"")", tools.FileExist("present.tx>"), False
' A folder name the system rejects makes the search fail; the caller sees false and no error.
On Error Resume Next
Check "FileExist(""a\b|c\x.txt"")", tools.FileExist("a\b|c\x.txt"), False
Check "Err.Number after a failed search", Err.Number, CLng(0)
On Error GoTo 0

Check "ConvertBin2Dec("""")", tools.ConvertBin2Dec(""), CLng(0)
Check "ConvertBin2Dec(""1"")", tools.ConvertBin2Dec("1"), CLng(1)
Check "ConvertBin2Dec(""101"")", tools.ConvertBin2Dec("101"), CLng(5)
Check "ConvertBin2Dec(""0101"")", tools.ConvertBin2Dec("0101"), CLng(5)
Check "ConvertBin2Dec(101)", tools.ConvertBin2Dec(101), CLng(5)
Check "ConvertBin2Dec(31 ones)", tools.ConvertBin2Dec(String(31, "1")), CLng(2147483647)
Check "ConvertBin2Dec(32 ones)", tools.ConvertBin2Dec(String(32, "1")), CLng(2147483647)
Check "ConvertBin2Dec(1 and 31 zeros)", tools.ConvertBin2Dec("1" & String(31, "0")), CLng(0)
Check "ConvertBin2Dec(1, 31 zeros, 1)", tools.ConvertBin2Dec("1" & String(31, "0") & "1"), CLng(1)
Check "ConvertBin2Dec(""10a1"")", tools.ConvertBin2Dec("10a1"), CLng(0)
Check "ConvertBin2Dec("" 101"")", tools.ConvertBin2Dec(" 101"), CLng(0)

Dim binStr
binStr = "110"
Check "ConvertBin2Dec(variable)", tools.ConvertBin2Dec(binStr), CLng(6)
Check "variable afterwards", binStr, "110"

' Names are matched without regard to case.
Check "convertbin2dec(""11"")", tools.convertbin2dec("11"), CLng(3)
Check "FILEEXIST(""present.txt"")", tools.FILEEXIST("present.txt"), True

Dim result
On Error Resume Next
result = tools.ConvertBin2Dec()
Check "ConvertBin2Dec() raises", Err.Number, CLng(450)
Err.Clear
result = tools.ConvertBin2Dec("1", "0")
Check "ConvertBin2Dec(""1"", ""0"") raises", Err.Number, CLng(450)
Err.Clear
result = tools.FileExists("present.txt")
Check "FileExists(...) raises", Err.Number, CLng(438)
Err.Clear
result = tools.ConvertBin2Dec(Null)
Check "ConvertBin2Dec(Null) raises", Err.Number, CLng(13)
Err.Clear
result = tools.ConvertBin2Dec(fso)
Check "ConvertBin2Dec(object) raises", Err.Number <> 0, True
Err.Clear
On Error GoTo 0

' Each CreateObject makes an object of its own.
Dim other
Set other = CreateObject("Torvane.Tools")
Check "two Tools are two objects", other Is tools, False
Set other = Nothing
Set tools = Nothing
WScript.Echo "done"
