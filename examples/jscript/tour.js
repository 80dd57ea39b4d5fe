// Torvane from JScript: the two Tools functions, a trace file from CTracker, and an error
// stack from CErr dumped to its log file. It writes tour-trace.txt and tour-errors.log into
// the current folder, checks what it got, and quits with 0 when all went as expected, else 1.
//   cscript //nologo tour.js
var fso = new ActiveXObject("Scripting.FileSystemObject");
var failures = 0;

function check(ok, what) {
    WScript.Echo((ok ? "  ok      " : "  FAILED  ") + what);
    if (!ok) failures++;
}

function readAll(fileName) {
    if (!fso.FileExists(fileName)) return "";
    var stream = fso.OpenTextFile(fileName, 1);
    var text = stream.AtEndOfStream ? "" : stream.ReadAll();
    stream.Close();
    return text;
}

function show(fileName) {
    WScript.Echo("  ----- " + fileName + " -----\r\n" + readAll(fileName) + "\r\n  -----");
}

// --- Tools: the application object ------------------------------------------
var tools = new ActiveXObject("Torvane.Tools");
WScript.Echo("Tools");
check(tools.FileExist(WScript.ScriptFullName), "FileExist(this script) is true");
check(!tools.FileExist("no-such-file.txt"), "FileExist(\"no-such-file.txt\") is false");
check(tools.ConvertBin2Dec("101") == 5, "ConvertBin2Dec(\"101\") = " + tools.ConvertBin2Dec("101"));
check(tools.ConvertBin2Dec("11111111") == 255, "ConvertBin2Dec(\"11111111\") = " + tools.ConvertBin2Dec("11111111"));
check(tools.ConvertBin2Dec("10a1") == 0, "ConvertBin2Dec(\"10a1\") = 0 (not binary)");

// --- CTracker: a trace file --------------------------------------------------
// An existing trace file makes the tracker ask whether to overwrite it: start without one.
var traceFile = "tour-trace.txt";
if (fso.FileExists(traceFile)) fso.DeleteFile(traceFile);
var tracker = new ActiveXObject("Torvane.CTracker");
tracker.Filename = traceFile;       // opens the file and writes its three-line header
tracker.CallTrace("Main");          // CT- Main
for (var i = 1; i <= 3; i++) tracker.VarTrace("i = " + i);  // VT- i = 1 ...
tracker.CallTrace("Main done");
WScript.Echo("CTracker wrote to " + tracker.Filename);
tracker = null;
CollectGarbage();                   // releases the tracker now, which closes the trace file
var trace = readAll(traceFile).split("\r\n");
check(trace.length == 9, "the trace file has 3 header lines and 5 trace lines");
check(trace[0] == "-----------------------------" && trace[1].indexOf("Torvane - ") == 0,
      "the header names the module and the time");
check(trace[3] == "CT- Main" && trace[4] == "VT- i = 1" && trace[7] == "CT- Main done", "the trace lines are in order");
show(traceFile);

// --- CErr: an error stack logged from an object with a Name ------------------
var errorLog = "tour-errors.log";
if (fso.FileExists(errorLog)) fso.DeleteFile(errorLog);  // Dump appends: start afresh
var errs = new ActiveXObject("Torvane.CErr");
errs.Filename = errorLog;
var invoice = {
    Name: "Invoice",  // Log reads it by name: "Invoice." and the method name
    load: function (fileName) { if (!fso.FileExists(fileName)) errs.Log(this, "Load", 53); },  // File not found
    print: function () { errs.Log(this, "Print", 0x800402C8 | 0); }  // ERR_Print_s
};
invoice.load("missing-invoice.txt");
invoice.print();
WScript.Echo("CErr");
check(errs.ErrorsLogged == 2, "ErrorsLogged = 2 after two Log calls");
errs.Dump();                        // the newest entry first
check(errs.ErrorsLogged == 0, "ErrorsLogged = 0 after Dump");
var dump = readAll(errorLog);
check(dump.indexOf("Begin Dump:") >= 0, "the log file holds a dump block");
check(dump.indexOf(" 2) Invoice.Print ---2147220792 = ") >= 0, "entry 2 is Invoice.Print");
check(dump.indexOf(" 1) Invoice.Load -- 53 = ") >= 0, "entry 1 is Invoice.Load");
show(errorLog);

if (failures > 0) {
    WScript.Echo(failures + " check(s) failed.");
    WScript.Quit(1);
}
WScript.Echo("All checks passed.");
WScript.Quit(0);
