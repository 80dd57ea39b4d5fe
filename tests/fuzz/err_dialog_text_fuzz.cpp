// Composing the error dialog's message, end to end through CErr::Dlg on the headless toolkit:
// the message id of any code (signed 32-bit subtraction, then the 16-bit range), each "%s" of
// the looked-up text replaced left to right by the extra text without searching the inserted
// text again, the buttons of the set, and the status of the button the user presses.
#include <optional>
#include <string>
#include <vector>

#include "common/error_codes.h"
#include "common/failure.h"
#include "errors/message_lookup.h"
#include "errors/cerr.h"
#include "errors/err_dialog_text.h"
#include "fuzz_input.h"
#include "fuzz_target.h"
#include "platform/headless/headless_toolkit.h"
#include "support/fake_platform.h"

namespace {

using torvane::fuzz::FuzzInput;
using torvane::fuzz::Show;

constexpr std::u16string_view kFallback = u"Special Error Resource String Was Not Found";

std::optional<int16_t> ModelId(int32_t code) {
    const int64_t id = int64_t{code} - int64_t{torvane::kErrorCodeBase};
    if (id < -32768 || id > 32767) return std::nullopt;
    return static_cast<int16_t>(id);
}

// Every "%s" of the original text, left to right and not overlapping, becomes extra.
std::u16string ModelFill(std::u16string_view message, std::u16string_view extra) {
    std::u16string out;
    for (size_t i = 0; i < message.size(); ++i) {
        if (message[i] == u'%' && i + 1 < message.size() && message[i + 1] == u's') {
            out += extra;
            ++i;
        } else {
            out += message[i];
        }
    }
    return out;
}

// Decimal digits with an optional minus sign; 6 outside 32 bits, 13 for a tag that is no number.
// A tag that is no number may also fail with 6 when its digits before the first character that
// is no digit already pass 2147483648: the reading stops at the first problem it meets.
std::optional<int64_t> ModelTag(std::u16string_view tag, int32_t& error, bool& overflow_first) {
    const bool negative = !tag.empty() && tag[0] == u'-';
    size_t i = negative ? 1 : 0;
    overflow_first = false;
    if (i == tag.size()) return error = 13, std::nullopt;
    int64_t value = 0;
    for (; i < tag.size(); ++i) {
        if (tag[i] < u'0' || tag[i] > u'9') return error = 13, std::nullopt;
        if (value <= INT64_C(2147483648)) value = value * 10 + (tag[i] - u'0');
        if (value > INT64_C(2147483648)) overflow_first = true;
    }
    if (negative) value = -value;
    if (overflow_first || value > INT32_MAX || value < INT32_MIN) return error = 6, std::nullopt;
    return value;
}

// A table that has a text for every id it is given, and records the ids asked for.
class EchoTable final : public torvane::platform::MessageTable {
public:
    std::optional<std::u16string> text;
    std::vector<int16_t> asked;
    std::optional<std::u16string> Load(int16_t id) override {
        asked.push_back(id);
        return text;
    }
};

// Characters that make markers, near-markers and line breaks likely.
constexpr char16_t kLetters[] = {u'%', u's', u'%', u's', u'S', u'x', u' ', u'\r', u'\n', 0xE9, 0xD800, u'\0'};
char16_t Letter(uint8_t b) { return kLetters[b % std::size(kLetters)]; }

int32_t PickCode(FuzzInput& in) {
    static const int32_t kIds[] = {1, 100, 101, 102, 103, 200, 300, 999, 2, 0, -1, 32767, 32768, -32768, -32769, 65536};
    switch (in.Byte() % 4) {
        case 0:
            return torvane::kErrorCodeBase + kIds[in.Byte() % std::size(kIds)];
        case 1:
            return torvane::kErrorCodeBase + static_cast<int16_t>(in.U16());
        case 2: {
            static const int32_t kCodes[] = {0,
                                             1,
                                             -1,
                                             53,
                                             INT32_MIN,
                                             INT32_MAX,
                                             262143,
                                             262144,
                                             262655,
                                             262656,
                                             static_cast<int32_t>(0x80040000),
                                             static_cast<int32_t>(0x80038200)};
            return kCodes[in.Byte() % std::size(kCodes)];
        }
        default:
            return in.I32();
    }
}

int32_t PickButtons(FuzzInput& in) {
    static const int32_t kSets[] = {0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, -1, 6, INT32_MIN, INT32_MAX};
    const uint8_t b = in.Byte();
    return b < 0xF0 ? kSets[b % std::size(kSets)] : in.I32();
}

std::vector<std::pair<std::u16string, int32_t>> ModelButtons(int32_t set) {
    using B = std::vector<std::pair<std::u16string, int32_t>>;
    switch (set) {
        case 0:
            return B{{u"OK", 0}};
        case 1:
            return B{{u"OK", 0}, {u"Cancel", 1}};
        case 2:
            return B{{u"Abort", 2}, {u"Retry", 3}, {u"Ignore", 4}};
        case 3:
            return B{{u"Yes", 5}, {u"No", 6}, {u"Cancel", 1}};
        case 4:
            return B{{u"Yes", 5}, {u"No", 6}};
        case 5:
            return B{{u"Retry", 3}, {u"Cancel", 1}};
        default:
            return {};
    }
}

void CheckPieces(FuzzInput& in) {
    using namespace torvane::errors;
    const std::u16string message = in.Text(40, Letter);
    const std::u16string extra = in.Text(12, Letter);
    const std::u16string filled = FillPlaceholders(message, extra);
    FUZZ_CHECK(filled == ModelFill(message, extra),
               "filling " + Show(message) + " with " + Show(extra) + " gave " + Show(filled));

    const int32_t code = in.I32();
    FUZZ_CHECK(torvane::MessageIdFromCode(code) == ModelId(code), "message id of " + std::to_string(code));

    static constexpr char16_t kTagLetters[] = {u'0', u'1', u'2', u'9', u'4', u'7',
                                               u'8', u'-', u'+', u' ', u'a', 0x0660};
    const std::u16string tag = in.Text(14, [](uint8_t b) { return kTagLetters[b % std::size(kTagLetters)]; });
    int32_t error = 0;
    bool overflow_first = false;
    const std::optional<int64_t> want = ModelTag(tag, error, overflow_first);
    try {
        const int32_t got = StatusFromTag(tag);
        FUZZ_CHECK(want && *want == got, "tag " + Show(tag) + " read as " + std::to_string(got));
    } catch (const torvane::Failure& f) {
        FUZZ_CHECK(
            !want && (f.number() == error || (overflow_first && f.number() == 6)),
            "tag " + Show(tag) + " failed with " + std::to_string(f.number()) + ", want " + std::to_string(error));
    }
    const int32_t any = in.I32();
    const std::string digits = std::to_string(any);
    FUZZ_CHECK(StatusFromTag(std::u16string(digits.begin(), digits.end())) == any, "tag of " + digits);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    CheckPieces(in);

    torvane::testing::FakePendingError pending;
    torvane::platform::HeadlessToolkit toolkit;
    EchoTable echo;
    torvane::testing::FakePlatform services;
    services.pending_error = pending;
    services.toolkit = toolkit;
    torvane::errors::CErr err(services);

    int32_t status = 0;  // the object's dialog status as it should stand
    for (int round = 0; round < 4 && !in.Empty(); ++round) {
        const bool own_table = in.Byte() & 1;
        if (own_table)
            services.messages = echo;
        else
            services.messages = torvane::platform::DefaultMessageTable();
        echo.asked.clear();
        echo.text = in.Byte() % 8 == 0 ? std::nullopt : std::optional(in.Text(40, Letter));
        const int32_t code = PickCode(in);
        const int32_t buttons = PickButtons(in);
        const std::u16string extra = in.Text(12, Letter);
        const uint8_t press = in.Byte();  // which button; past the last one: the close command
        pending.Set(in.I32(), in.Text(6, Letter));
        const int32_t pending_number = pending.number;
        const std::u16string pending_text = pending.description;

        const std::optional<int16_t> id = ModelId(code);
        std::optional<std::u16string> looked_up;
        if (id) looked_up = own_table ? echo.text : torvane::platform::DefaultMessageTable().Load(*id);
        std::u16string want_message = looked_up ? *looked_up : std::u16string(kFallback);
        if (!extra.empty()) want_message = ModelFill(want_message, extra);
        const auto want_buttons = ModelButtons(buttons);
        const std::string what =
            "code " + std::to_string(code) + ", buttons " + std::to_string(buttons) + ", extra " + Show(extra);

        int shows = 0;
        int32_t want_status = status;
        toolkit.on_show_modal = [&](torvane::platform::HeadlessWindow& w) {
            ++shows;
            auto* box = w.FindControl(u"txtMsg");
            FUZZ_CHECK(box != nullptr, what);
            FUZZ_CHECK(box->Text() == want_message,
                       what + ": shows " + Show(box->Text()) + ", want " + Show(want_message));
            std::vector<torvane::platform::HeadlessControl*> shown;
            for (int i = 0; i < 3; ++i)
                if (auto* b = w.FindControl(u"btnError", i); b && b->Visible()) shown.push_back(b);
            FUZZ_CHECK(shown.size() == want_buttons.size(), what + ": " + std::to_string(shown.size()) + " buttons");
            for (size_t i = 0; i < shown.size(); ++i)
                FUZZ_CHECK(shown[i]->Text() == want_buttons[i].first, what + ": button " + Show(shown[i]->Text()));
            if (press % 4 < shown.size()) {
                FUZZ_CHECK(w.Click(u"btnError", shown[press % 4]->Index()), what + ": click");
                want_status = want_buttons[press % 4].second;
            }
        };
        const int32_t got = err.Dlg(code, static_cast<torvane::ErrorButtons>(buttons), extra);
        FUZZ_CHECK(shows == 1, what + ": shown " + std::to_string(shows) + " times");
        FUZZ_CHECK(got == want_status,
                   what + ": returned " + std::to_string(got) + ", want " + std::to_string(want_status));
        status = want_status;
        if (own_table) {
            FUZZ_CHECK(echo.asked.size() == (id ? 1u : 0u),
                       what + ": table asked " + std::to_string(echo.asked.size()) + " times");
            if (id) FUZZ_CHECK(echo.asked[0] == *id, what + ": asked for id " + std::to_string(echo.asked[0]));
        }
        FUZZ_CHECK(pending.number == pending_number && pending.description == pending_text,
                   what + ": pending error changed");
        for (auto* w : toolkit.Windows()) FUZZ_CHECK(!w->Loaded(), what + ": a window stays loaded");
    }
    return 0;
}

namespace torvane::fuzz {
TargetInfo Target() {
    using namespace std::string_literals;
    // The pieces come first: message, extra, code, tag, any number. Then up to four dialogs:
    // table (0 the library's, 1 own), own text (0 none), code, buttons, extra, press, pending error.
    const std::string pieces =
        "\x04\x00\x01\x00\x01\x02\x00\x01\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00"s;  // "%s%s", "%s"
    return {"err_dialog_text",
            {
                pieces,
                // ERR_FileNotFound_s, OKOnly, extra "x ", press "OK", pending error 53.
                pieces + "\x00\x00\x00\x02\x00\x02\x05\x06\x00\x35\x00\x00\x00\x00"s,
                // ERR_Print_s with extra "%s", YesNoCancel, press "No".
                pieces + "\x00\x00\x00\x05\x03\x02\x00\x01\x01\x00\x00\x00\x00\x00"s,
                // Own table with "%%ss" for the base minus 32768, buttons -1, extra "%s", closed.
                pieces + "\x01\x01\x04\x00\x00\x01\x01\x00\x0D\x0C\x02\x00\x01\x03\x00\x00\x00\x00\x00"s,
                // YesNo, press "No"; then OKCancel closed, which returns the first dialog's status.
                pieces + "\x00\x00\x00\x00\x04\x00\x01\x00\x00\x00\x00\x00"s +
                    "\x00\x00\x00\x00\x01\x00\x03\x00\x00\x00\x00\x00"s,
                // Codes 0x80040000 and INT32_MAX, far from any message, with extra "x".
                pieces + "\x00\x00\x02\x0A\x00\x01\x05\x00\x00\x00\x00\x00\x00"s +
                    "\x00\x00\x02\x05\x00\x01\x05\x00\x00\x00\x00\x00\x00"s,
            },
            {},
            {"%s", "\x00"s, "\x01", "\xFF\xFF\xFF\x7F", "\x00\x02\x04\x80"s},
            200,
            12000};
}
}  // namespace torvane::fuzz
