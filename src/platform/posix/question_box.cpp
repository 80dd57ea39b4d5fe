// The question box without a screen: every question gets the answer set for it, Yes at start.
#include <atomic>

#include "platform/services.h"

namespace torvane::platform {

namespace {

class UnattendedQuestionBox final : public QuestionBox {
public:
    Answer Ask(const std::u16string&, const std::u16string&, unsigned) override { return answer; }
    std::atomic<Answer> answer{Answer::Yes};
};

UnattendedQuestionBox& Instance() {
    static UnattendedQuestionBox box;
    return box;
}

}  // namespace

void SetUnattendedAnswer(Answer answer) { Instance().answer = answer; }

QuestionBox& DefaultQuestionBox() { return Instance(); }

}  // namespace torvane::platform
