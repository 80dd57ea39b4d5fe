// Tools from JScript: both functions, and calls that cannot be made.
var tools = new ActiveXObject("Torvane.Tools");
var fso = new ActiveXObject("Scripting.FileSystemObject");
fso.CreateTextFile("present.txt", true).Close();
fso.CreateFolder("folder");

function check(what, actual, expected) {
    if (actual === expected) WScript.Echo("ok   " + what + " = " + actual);
    else WScript.Echo("FAIL " + what + " = " + actual + " (" + typeof actual + "), expected " + expected);
}

function raised(call) {
    try {
        call();
    } catch (e) {
        return (e.number >>> 0).toString(16);  // the HRESULT, as hexadecimal digits
    }
    return "nothing";
}

check("FileExist('present.txt')", tools.FileExist("present.txt"), true);
check("FileExist('*.txt')", tools.FileExist("*.txt"), true);
check("FileExist('missing.txt')", tools.FileExist("missing.txt"), false);
check("FileExist('folder')", tools.FileExist("folder"), false);
check("FileExist('')", tools.FileExist(""), false);
check("FileExist('a<b>|c')", tools.FileExist("a<b>|c"), false);

check("ConvertBin2Dec('')", tools.ConvertBin2Dec(""), 0);
check("ConvertBin2Dec('101')", tools.ConvertBin2Dec("101"), 5);
check("ConvertBin2Dec(101)", tools.ConvertBin2Dec(101), 5);
check("ConvertBin2Dec('0101')", tools.ConvertBin2Dec("0101"), 5);
check("ConvertBin2Dec(32 ones)", tools.ConvertBin2Dec("11111111111111111111111111111111"), 2147483647);
check("ConvertBin2Dec('2')", tools.ConvertBin2Dec("2"), 0);
check("convertbin2dec('11')", tools.convertbin2dec("11"), 3);

// DISP_E_BADPARAMCOUNT as it comes from the call; an unknown name is the script's own error 438.
check("ConvertBin2Dec() raises", raised(function () { tools.ConvertBin2Dec(); }), "8002000e");
check("ConvertBin2Dec('1', '0') raises", raised(function () { tools.ConvertBin2Dec("1", "0"); }), "8002000e");
check("FileExists() raises", raised(function () { tools.FileExists("x"); }), "800a01b6");
WScript.Echo("done");
