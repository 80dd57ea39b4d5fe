// A modal question box with Yes and No.
#pragma once
#include <string>

namespace torvane::platform {

enum class Answer { Yes, No };

class QuestionBox {
public:
    virtual ~QuestionBox() = default;
    // flags are the message-box flags (4132: Yes/No, question icon, system modal). Throws Failure.
    virtual Answer Ask(const std::u16string& text, const std::u16string& title, unsigned flags) = 0;
};

// Where the platform has no message box (the POSIX build), the default box answers every
// question at once with this answer, Yes at start. Where it has one, this changes nothing.
void SetUnattendedAnswer(Answer answer);

}  // namespace torvane::platform
