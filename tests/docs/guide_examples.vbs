' Writes the trace file and the error log that the user guide shows as its examples, with the
' same calls; guide_examples.sh compares them with the guide's text.
Option Explicit

Class Form
    Public FormName
    Public Property Get Name
        Name = FormName
    End Property
End Class

Function MakeForm(name)
    Set MakeForm = New Form
    MakeForm.FormName = name
End Function

Dim tracker
Set tracker = CreateObject("Torvane.CTracker")
tracker.Filename = "Import-Trace.txt"
tracker.CallTrace "RunImport"
tracker.CallTrace "ImportOrders"
tracker.VarTrace "path = C:\Data\orders.csv"
tracker.VarTrace "rows = 42"
Set tracker = Nothing

Dim main, orders, errs
Set main = MakeForm("frmMain")
Set orders = MakeForm("frmOrders")
Set errs = CreateObject("Torvane.CErr")
errs.Filename = "Import-Errors.log"
errs.Log main, "LoadSettings", 53
errs.Log main, "btnSave_Click", 11
errs.Log orders, "LoadItems", -2147220892
errs.Log orders, "Print", -2147024891
errs.Dump
If errs.ErrorsLogged <> 0 Then WScript.Echo "FAIL the stack is not empty after Dump"
Set errs = Nothing
