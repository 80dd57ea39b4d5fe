// frmTrackerViewPort: the modeless window that shows a tracker's latest line and its file name.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/app_info.h"
#include "platform/window.h"

namespace torvane::tracing {

class FrmTrackerViewPort {
public:
    // The window's two events, delivered synchronously to its owner.
    struct Events {
        std::function<void()> unloaded;                                    // Unloaded
        std::function<void(std::u16string& file_log_name)> file_log_name;  // FileLogName
    };

    // Creates the window (loaded, hidden) from its stored design, then runs Form_Initialize:
    // both switches on, FileLogName raised, the name box coloured and filled, the caption set.
    // Throws Failure when the window cannot be made.
    FrmTrackerViewPort(platform::Toolkit& toolkit, platform::AppInfoSource& app_info, Events events);
    ~FrmTrackerViewPort();  // unloads a window that is still loaded; never throws
    FrmTrackerViewPort(const FrmTrackerViewPort&) = delete;
    FrmTrackerViewPort& operator=(const FrmTrackerViewPort&) = delete;

    void ShowModeless();                              // throws Failure
    void Unload();                                    // raises Unloaded once; throws Failure
    void SetLogFileName(const std::u16string& name);  // the txtLogFileName box; throws Failure
    // Shows `newtext` when bFunction is -1 and function lines are on, or 0 and variable lines
    // are on; any other Boolean changes nothing. Absorbs every failure.
    void Output(const std::u16string& newtext, int16_t bFunction) noexcept;

    int16_t FunctionTrace() const { return mFunctionTrace; }  // -1 or 0
    int16_t VariableTrace() const { return mVariableTrace; }  // -1 or 0
    bool Loaded() const;

private:
    void Click(std::u16string_view control);
    void FormUnload();
    void BtnFunctionTraceClick();
    void BtnVariableTraceClick();
    void Toggle(std::u16string_view button_name, int16_t& on, const char16_t* caption_when_on,
                const char16_t* caption_when_off);

    Events events_;
    int16_t mVariableTrace = 0;
    int16_t mFunctionTrace = 0;
    std::u16string mLogName;
    std::unique_ptr<platform::Window> window_;
    platform::Control* output_ = nullptr;  // txtOutPut, valid while the window is loaded
};

}  // namespace torvane::tracing
