// A client object whose Name is read each time it is asked for. With `fails` set, reading it
// raises its own error, and sets the pending error first as a script's property would.
#pragma once
#include <string>

#include "common/failure.h"
#include "errors/named_object.h"
#include "platform/pending_error.h"

namespace torvane::testing {

class FakeCaller final : public errors::NamedObject {
public:
    explicit FakeCaller(std::u16string name, platform::PendingError* pending = nullptr)
        : name(std::move(name)), pending_(pending) {}
    std::u16string name;
    bool fails = false;
    bool clobbers = false;  // sets the pending error and still answers
    int reads = 0;

    std::u16string Name() override {
        ++reads;
        if (clobbers && pending_) pending_->Set(91, u"Object variable not set");
        if (fails) {
            if (pending_) pending_->Set(438, u"Object doesn't support this property or method");
            throw Failure(RuntimeError::ObjectDoesntSupportMember);
        }
        return name;
    }

private:
    platform::PendingError* pending_;
};

}  // namespace torvane::testing
