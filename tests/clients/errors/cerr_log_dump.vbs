' CErr from a script: Log reads the Name of a script class, Dump appends the block, and a
' release with entries left appends another one. Runs in a scratch folder of its own.
Option Explicit

Class Form
    Public FormName
    Public Property Get Name
        Name = FormName
    End Property
End Class

Class Nameless
    Public Title
End Class

Class Raising
    Public Property Get Name
        Err.Raise 5, "Raising", "Name cannot be read"
    End Property
End Class

Dim failures : failures = 0
Sub Check(ok, what)
    If Not ok Then
        WScript.Echo "FAIL " & what
        failures = failures + 1
    End If
End Sub

Function MakeForm(name)
    Set MakeForm = New Form
    MakeForm.FormName = name
End Function

Dim fso, shell, dll, executable, dateLine
Set fso = CreateObject("Scripting.FileSystemObject")
Set shell = CreateObject("WScript.Shell")
dll = shell.RegRead("HKCR\CLSID\{F13B9D29-D903-11D1-A062-006097714888}\InprocServer32\")
executable = Left(dll, InStrRev(dll, ".") - 1)   ' folder, "\", module name
Set dateLine = New RegExp
dateLine.Pattern = "^Date/Time: \d{1,2}/\d{1,2}/\d{4}( \d{1,2}:\d\d:\d\d [AP]M)?$"

' The header of a block, with the date-time line as the file has it (checked on its own).
Function Header(actualDate)
    Dim rule : rule = String(40, "-")
    Header = rule & vbCrLf & actualDate & vbCrLf & "Title: Torvane" & vbCrLf & _
             "Product Name: Torvane" & vbCrLf & "Executable: " & executable & vbCrLf & rule & vbCrLf & _
             vbCrLf & "Begin Dump:" & vbCrLf & vbCrLf
End Function

' Line 2 of every block in the file, each checked against the en-US general date form.
Function DateLines(content)
    Dim lines, i, found
    lines = Split(content, vbCrLf)
    found = Array()
    For i = 0 To UBound(lines)
        If Left(lines(i), 10) = "Date/Time:" Then
            Check dateLine.Test(lines(i)), "date line: " & lines(i)
            ReDim Preserve found(UBound(found) + 1)
            found(UBound(found)) = lines(i)
        End If
    Next
    DateLines = found
End Function

Function ReadFile(name)
    ReadFile = ""
    If fso.FileExists(name) Then
        If fso.GetFile(name).Size > 0 Then ReadFile = fso.OpenTextFile(name, 1).ReadAll
    End If
End Function

Dim e, frmMain, frmOrders, content, dates, expected
Set e = CreateObject("Torvane.CErr")
Check e.ErrorsLogged = 0, "new object has entries"
Check e.Filename = "Error.Log", "default file name: " & e.Filename

Set frmMain = MakeForm("frmMain")
Set frmOrders = MakeForm("frmOrders")
e.Log frmMain, "LoadSettings", 53
e.Log frmMain, "btnSave_Click", 11
e.Log frmOrders, "LoadItems", -2147220892
e.Log MakeForm(""), "", 0
Check e.ErrorsLogged = 4, "four entries: " & e.ErrorsLogged

' Callers without a readable Name: nothing is pushed and the script sees no error.
On Error Resume Next
e.Log New Nameless, "Load", 1
Check Err.Number = 0, "nameless caller raised " & Err.Number
e.Log New Raising, "Load", 2
Check Err.Number = 0, "raising caller raised " & Err.Number
e.Log Nothing, "Load", 3
Check Err.Number = 0, "no caller raised " & Err.Number
On Error GoTo 0
Check e.ErrorsLogged = 4, "bad callers pushed: " & e.ErrorsLogged

e.Dump
Check e.ErrorsLogged = 0, "dump left entries: " & e.ErrorsLogged
content = ReadFile("Error.Log")
dates = DateLines(content)
If UBound(dates) = 0 Then
    expected = Header(dates(0)) & _
        " 4) . -- 0 = " & vbCrLf & _
        " 3) frmOrders.LoadItems ---2147220892 = Application-defined or object-defined error" & vbCrLf & _
        " 2) frmMain.btnSave_Click -- 11 = Division by zero" & vbCrLf & _
        " 1) frmMain.LoadSettings -- 53 = File not found" & vbCrLf
    Check content = expected, "first block:" & vbCrLf & content
Else
    Check False, "first dump has " & (UBound(dates) + 1) & " date lines:" & vbCrLf & content
End If

' Release with an entry left: one more block, in the file named at that moment.
fso.CopyFile "Error.Log", "Other.Log"
e.Filename = "Other.Log"
frmMain.FormName = "frmRenamed"   ' Name is read at the call, not remembered
e.Log frmMain, "Form_Unload", 91
Set e = Nothing
Dim other : other = ReadFile("Other.Log")
dates = DateLines(other)
If UBound(dates) = 1 Then
    Check other = content & Header(dates(1)) & " 1) frmRenamed.Form_Unload -- 91 = Object variable or With block variable not set" & vbCrLf, _
          "release block:" & vbCrLf & other
Else
    Check False, "after release the file has " & (UBound(dates) + 1) & " date lines:" & vbCrLf & other
End If
Check ReadFile("Error.Log") = content, "Error.Log changed after the name was changed"

' An empty release touches no file.
Set e = CreateObject("Torvane.CErr")
e.Filename = "Empty.Log"
Set e = Nothing
Check Not fso.FileExists("Empty.Log"), "empty release made a file"

If failures = 0 Then WScript.Echo "PASS cerr_log_dump"
