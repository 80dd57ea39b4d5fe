' Late-bound CallTrace from a script against a late-bound Tools.ConvertBin2Dec("") in the same
' run, in interleaved rounds. Prints microseconds per call of each.
' Usage: cscript //nologo tracker_latebound.vbs [CALLS_PER_ROUND [ROUNDS]]
Option Explicit

Dim fso, folder, tools, tracker, calls, rounds, r, i, start, base, traced
Set fso = CreateObject("Scripting.FileSystemObject")
calls = 20000
rounds = 10
If WScript.Arguments.Count > 0 Then calls = CLng(WScript.Arguments(0))
If WScript.Arguments.Count > 1 Then rounds = CLng(WScript.Arguments(1))

folder = fso.BuildPath(fso.GetSpecialFolder(2), "torvane-latebound-" & fso.GetTempName())
fso.CreateFolder folder
Set tools = CreateObject("Torvane.Tools")
Set tracker = CreateObject("Torvane.CTracker")
tracker.Filename = fso.BuildPath(folder, "latebound.txt")   ' a fresh name: no question

' Timer counts seconds since midnight.
Function Elapsed(since)
    Elapsed = Timer - since
    If Elapsed < 0 Then Elapsed = Elapsed + 86400
End Function

base = 0
traced = 0
For r = 1 To rounds
    start = Timer
    For i = 1 To calls
        tools.ConvertBin2Dec ""
    Next
    base = base + Elapsed(start)
    start = Timer
    For i = 1 To calls
        tracker.CallTrace "Customer.OpenInvoice(InvoiceNo = 4711)"
    Next
    traced = traced + Elapsed(start)
Next
Set tracker = Nothing
fso.DeleteFolder folder, True

WScript.Echo "convert_us=" & FormatNumber(base * 1000000 / (calls * rounds), 3, True, False, False)
WScript.Echo "calltrace_us=" & FormatNumber(traced * 1000000 / (calls * rounds), 3, True, False, False)
