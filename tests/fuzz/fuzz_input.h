// Reads a fuzz input as a stream of small decisions. Past the end every read gives 0, so any
// byte string is a valid input.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace torvane::fuzz {

class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool Empty() const { return pos_ >= size_; }
    size_t Remaining() const { return pos_ < size_ ? size_ - pos_ : 0; }

    uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    uint16_t U16() { return static_cast<uint16_t>(Byte() | (Byte() << 8)); }
    uint32_t U32() { return static_cast<uint32_t>(U16()) | (static_cast<uint32_t>(U16()) << 16); }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    // A value in 0..n-1 (n > 0).
    size_t Below(size_t n) { return n <= 256 ? Byte() % n : U32() % n; }

    // Text of up to max_units code units, each made by unit(byte) from one byte of input.
    template <class MakeUnit>
    std::u16string Text(size_t max_units, MakeUnit unit) {
        const size_t n = Below(max_units + 1);
        std::u16string out;
        for (size_t i = 0; i < n && !Empty(); ++i) out.push_back(unit(Byte()));
        return out;
    }

    // The rest of the input as little-endian UTF-16 code units.
    std::u16string RestAsUtf16() {
        std::u16string out;
        while (Remaining() >= 2) out.push_back(static_cast<char16_t>(U16()));
        return out;
    }

    std::string RestAsBytes() {
        std::string out;
        while (!Empty()) out.push_back(static_cast<char>(Byte()));
        return out;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

}  // namespace torvane::fuzz
