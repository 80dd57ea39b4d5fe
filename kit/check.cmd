@echo off
rem Runs every example of this kit against the registered Torvane.dll of each architecture this
rem machine has (on 64-bit Windows: x64 with the 64-bit cscript, x86 with the 32-bit one), each
rem in an empty folder of its own, and prints one line per example and a summary for a bug report.
rem It runs from the kit's folder (the DLLs in bin\ARCH) or from an installed package's folder
rem (its one DLL beside this file); an architecture whose programs (examples\bin\ARCH) are not
rem in this folder is skipped.
rem A script passes when cscript exits with 0 and its last line is "All checks passed." (a
rem script stopped by a run-time error may still exit with 0); a program when it exits with 0.
rem Usage: check.cmd [FOLDER]   the examples' files go to FOLDER\x86 and FOLDER\x64 (made anew;
rem        nothing else in FOLDER is touched), by default %TEMP%\Torvane-check. Exit code 0
rem        when every example of at least one architecture ran and passed.
rem No parenthesised blocks below: a path such as "C:\Program Files (x86)" would end them.
setlocal EnableExtensions DisableDelayedExpansion
set "kit=%~dp0"
set "work=%~1"
if "%work%"=="" set "work=%TEMP%\Torvane-check"
set /a passed=0, failed=0, skipped=0
set "ran=" & set "absent="
md "%work%" 2>nul
if exist "%work%\x86\" rd /s /q "%work%\x86"
if exist "%work%\x64\" rd /s /q "%work%\x64"
if exist "%work%\" goto :start
echo check: cannot make the folder "%work%"
exit /b 2

:start
rem 64-bit Windows has a SysWOW64 folder with the 32-bit programs; a 32-bit cmd reaches the
rem 64-bit System32 through the name Sysnative.
if exist "%SystemRoot%\SysWOW64\cscript.exe" goto :windows64
call :architecture x86 "%SystemRoot%\System32"
goto :summary
:windows64
set "system64=%SystemRoot%\System32"
if exist "%SystemRoot%\Sysnative\cscript.exe" set "system64=%SystemRoot%\Sysnative"
call :architecture x64 "%system64%"
call :architecture x86 "%SystemRoot%\SysWOW64"

:summary
set "arch=x86/x64"
call :line vba "skipped (runs in Office only: import it in the VBA editor, see the user guide)"
set /a skipped+=1
rem (ver through a file: a command in "for /f" leaves a temporary file behind under Wine)
set "version=%TEMP%\Torvane-check-windows-%RANDOM%.txt"
ver >"%version%"
set "windows="
for /f "usebackq delims=" %%v in ("%version%") do set "windows=%%v"
del "%version%" 2>nul
if "%ran%"=="" set "ran= none"
set "architectures=ran:%ran%"
if not "%absent%"=="" set "architectures=%architectures%; not in this folder:%absent%"
echo.
echo Torvane check: %passed% passed, %failed% failed, %skipped% skipped; %architectures%; %windows%; files in %work%
if %failed% gtr 0 exit /b 1
if "%ran%"==" none" exit /b 1
exit /b 0

rem :architecture ARCH SYSTEMFOLDER   every example against the DLL of ARCH, when this folder
rem has that architecture's programs
:architecture
set "arch=%~1"
set "cscript=%~2\cscript.exe"
if exist "%kit%examples\bin\%arch%\" goto :architecture_here
set "absent=%absent% %arch%"
set /a skipped+=1
call :line "all examples" "skipped (not in this folder)"
goto :eof
:architecture_here
set "ran=%ran% %arch%"
rem The kit holds each architecture's DLL in bin\ARCH, an installed package its one DLL at its top.
set "dll=%kit%bin\%arch%\Torvane.dll"
if exist "%kit%Torvane.dll" set "dll=%kit%Torvane.dll"
call :script vbscript "%kit%examples\vbscript\tour.vbs"
call :script jscript "%kit%examples\jscript\tour.js"
call :program c example_c.exe
call :program cpp-early-bound example_cpp_early_bound.exe
call :program cpp-late-bound example_cpp_late_bound.exe
call :registration_free
goto :eof

rem :script NAME FILE
:script
call :folder %1
if errorlevel 1 goto :eof
pushd "%folder%"
"%cscript%" //nologo "%~2" >output.txt 2>&1
call :code
popd
set "last="
for /f "usebackq delims=" %%l in ("%folder%\output.txt") do set "last=%%l"
if not "%code%"=="0" goto :script_code
if not "%last%"=="All checks passed." goto :script_stopped
call :passed %1
goto :eof
:script_code
call :failed %1 "exit code %code%"
goto :eof
:script_stopped
call :failed %1 "stopped before its end"
goto :eof

rem :program NAME EXE   a program built for ARCH, from examples\bin\ARCH
:program
call :folder %1
if errorlevel 1 goto :eof
set "exe=%kit%examples\bin\%arch%\%~2"
if not exist "%exe%" goto :program_missing
pushd "%folder%"
"%exe%" >output.txt 2>&1
call :code
popd
call :result %1
goto :eof
:program_missing
call :failed %1 "not in this folder: %exe%"
goto :eof

rem :registration_free   the program beside the DLL and both manifests, as the guide sets it up
:registration_free
call :folder registration-free
if errorlevel 1 goto :eof
call :copy "%kit%examples\bin\%arch%\regfree.exe"
if errorlevel 1 goto :eof
call :copy "%kit%examples\registration-free\regfree.exe.manifest"
if errorlevel 1 goto :eof
call :copy "%dll%"
if errorlevel 1 goto :eof
call :copy "%kit%manifests\%arch%\Torvane.X.manifest"
if errorlevel 1 goto :eof
pushd "%folder%"
regfree.exe >output.txt 2>&1
call :code
popd
call :result registration-free
goto :eof

rem :copy FILE   into the folder of the registration-free run
:copy
if not exist "%~1" goto :copy_missing
copy /y "%~1" "%folder%\" >nul
exit /b 0
:copy_missing
call :failed registration-free "not in this folder: %~1"
exit /b 1

rem :folder NAME   makes the empty folder of one run
:folder
set "folder=%work%\%arch%\%~1"
md "%folder%" 2>nul
if exist "%folder%\" exit /b 0
call :failed %1 "cannot make %folder%"
exit /b 1

rem :code   keeps the exit code of the program just run
:code
set "code=%errorlevel%"
goto :eof

rem :result NAME   passed when the program exited with 0
:result
if "%code%"=="0" goto :result_passed
call :failed %1 "exit code %code%"
goto :eof
:result_passed
call :passed %1
goto :eof

:passed
set /a passed+=1
call :line %1 passed
goto :eof

rem :failed NAME WHY
:failed
set /a failed+=1
call :line %1 "FAILED (%~2; output: %folder%\output.txt)"
goto :eof

rem :line NAME RESULT   one aligned line: the example, the architecture, the result
:line
set "name=%~1                    "
set "where=%arch%        "
echo %name:~0,18% %where:~0,8% %~2
goto :eof
