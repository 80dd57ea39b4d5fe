// The modal question box: the system's message box, owned by no window.
#include <windows.h>

#include "common/failure.h"
#include "platform/services.h"

namespace torvane::platform {

namespace {

class MessageBoxQuestion final : public QuestionBox {
public:
    Answer Ask(const std::u16string& text, const std::u16string& title, unsigned flags) override {
        int pressed = MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(text.c_str()),
                                  reinterpret_cast<const wchar_t*>(title.c_str()), flags);
        if (pressed == 0) {
            DWORD error = GetLastError();
            throw Failure(
                error ? static_cast<int32_t>(HRESULT_FROM_WIN32(error)) : NumberOf(LibraryFailure::QuestionBoxNotShown),
                LibraryFailure::QuestionBoxNotShown);
        }
        return pressed == IDYES ? Answer::Yes : Answer::No;
    }
};

}  // namespace

void SetUnattendedAnswer(Answer) {}

QuestionBox& DefaultQuestionBox() {
    static MessageBoxQuestion box;
    return box;
}

}  // namespace torvane::platform
