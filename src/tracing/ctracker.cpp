#include "tracing/ctracker.h"

#include "common/failure.h"
#include "common/failure_forms.h"
#include "tracing/frm_tracker_viewport.h"
#include "tracing/trace_file.h"

namespace torvane::tracing {

namespace {
constexpr int16_t kTrue = -1;
constexpr int16_t kFalse = 0;
constexpr std::u16string_view kFunctionPrefix = u"CT- ";
constexpr std::u16string_view kVariablePrefix = u"VT- ";
}  // namespace

// Naming: the tracer's state keeps one prefixed spelling in this file and in the viewport form
// (mViewPort behind the ViewPort property, mFilename behind Filename, vForm for the form,
// bFunction for the flag that marks a function line, as frm_tracker_viewport's mFunctionTrace),
// so a property reads the same from the interface to the form; the library's own bookkeeping
// follows the house style (file_generation, line).
struct CTracker::Impl {
    explicit Impl(platform::Services& s) : services(s) {}

    platform::Services& services;
    int16_t mViewPort = kFalse;
    int16_t mLogToFile = kTrue;
    int32_t mFileNumber = 0;
    std::u16string mFilename = kDefaultTraceFile;
    std::unique_ptr<FrmTrackerViewPort> vForm;  // declared last: destroyed first
    std::u16string line;                        // reused for every line shown in the window
    // Bumped by every opening and closing of the trace file. The overwrite question runs the
    // thread's messages, so a client's timer may trace or set Filename while it is open: a
    // change of this number tells the waiting opening that a nested call has settled the file.
    uint32_t file_generation = 0;

    void OpenLogFile() noexcept {
        const uint32_t generation = file_generation;
        mLogToFile = kTrue;
        int number = 0;
        bool superseded = false;  // a nested call settled the file while the question was open
        const bool asked = Absorb([&] {
            const std::u16string name = mFilename;  // the name asked about is the name opened
            const platform::OpenMode mode = AskOpenMode(services, name);
            superseded = file_generation != generation;
            if (!superseded) number = OpenTraceFile(services, name, mode);
        });
        if (superseded || (!asked && file_generation != generation)) return;  // the nested call's file stands
        mFileNumber = number;
        if (number == 0)
            mLogToFile = kFalse;
        else
            ++file_generation;
    }

    void CloseLogFile() noexcept {
        if (mFileNumber != 0) Absorb([&] { services.files().Close(mFileNumber); });
        mLogToFile = kFalse;
        mFileNumber = 0;
        ++file_generation;
    }

    void Trace(std::u16string_view prefix, std::u16string_view text, int16_t bFunction) noexcept {
        if (mFileNumber == 0) return OpenAndTrace(prefix, text, bFunction);
        Emit(prefix, text, bFunction);
    }

    // The first line after a closed or failed file: the file is opened first. The opening may
    // ask the user and so run the thread's messages: a nested call, or the client freeing the
    // text it passed, must not change this call's line, so the text is copied apart before
    // anything else runs.
    [[gnu::noinline]] void OpenAndTrace(std::u16string_view prefix, std::u16string_view text,
                                        int16_t bFunction) noexcept {
        std::u16string own;
        if (!Absorb([&] { own.assign(text); })) return;  // no memory for the line: nothing can be written or shown
        OpenLogFile();
        Emit(prefix, own, bFunction);
    }

    // The file gets the text narrowed once into the file layer's buffer, with the prefix; the
    // UTF-16 line is put together only for a shown window, before the window runs anything.
    void Emit(std::u16string_view prefix, std::u16string_view text, int16_t bFunction) noexcept {
        if (mLogToFile == kTrue && mFileNumber != 0)
            Absorb([&] { services.files().WriteLine(mFileNumber, prefix, text); });
        if (mViewPort == kTrue && vForm) Show(prefix, text, bFunction);
    }

    [[gnu::noinline]] void Show(std::u16string_view prefix, std::u16string_view text, int16_t bFunction) noexcept {
        const bool built = Absorb([&] {
            line.assign(prefix);
            line.append(text);
        });
        if (!built) return;  // no memory for the line: nothing to show
        vForm->Output(line, bFunction);
    }

    void ShowViewPort() {
        mViewPort = kTrue;
        vForm.reset();  // the window left by a close from the user
        FrmTrackerViewPort::Events events;
        events.unloaded = [this] { vForm_Unloaded(); };
        events.file_log_name = [this](std::u16string& name) { vForm_FileLogName(name); };
        vForm = std::make_unique<FrmTrackerViewPort>(services.toolkit(), services.app_info(), std::move(events));
        vForm->ShowModeless();
        vForm->SetLogFileName(mFilename);
    }

    void Quit() {
        if (mViewPort != kTrue) return;
        // After a window that could not be made there is nothing to unload.
        if (vForm) vForm->Unload();
        vForm.reset();
        mViewPort = kFalse;
    }

    void vForm_FileLogName(std::u16string& name) { name = mFilename; }

    void vForm_Unloaded() {
        if (mViewPort == kTrue) mViewPort = kFalse;
    }
};

CTracker::CTracker(platform::Services& services) : impl_(std::make_unique<Impl>(services)) {}

CTracker::~CTracker() {
    Absorb([&] {
        if (impl_->mViewPort == kTrue) {
            if (impl_->vForm) impl_->vForm->Unload();
            impl_->vForm.reset();
        }
    });
    impl_->vForm.reset();  // never throws: the window's own destructor absorbs its failures
    impl_->CloseLogFile();
}

int16_t CTracker::ViewPort() const { return impl_->mViewPort; }

void CTracker::SetViewPort(int16_t state) {
    if (state == kTrue && impl_->mViewPort == kFalse)
        impl_->ShowViewPort();
    else if (state == kFalse && impl_->mViewPort == kTrue)
        impl_->Quit();
}

std::u16string CTracker::Filename() const { return impl_->mFilename; }

void CTracker::SetFilename(std::u16string filename) {
    impl_->CloseLogFile();
    impl_->mFilename = std::move(filename);
    impl_->OpenLogFile();
    if (impl_->mViewPort == kTrue) {
        if (!impl_->vForm) throw Failure(RuntimeError::ObjectVariableNotSet);
        impl_->vForm->SetLogFileName(impl_->mFilename);
    }
}

void CTracker::CallTrace(std::u16string_view method_name) { impl_->Trace(kFunctionPrefix, method_name, kTrue); }

void CTracker::VarTrace(std::u16string_view var_string) { impl_->Trace(kVariablePrefix, var_string, kFalse); }

void CTracker::Quit() { impl_->Quit(); }

}  // namespace torvane::tracing
