// The calling thread in a COM apartment for the owner's lifetime (single-threaded unless told).
// A thread that was already in one of another kind stays there: ok() says whether this owner
// entered, and only then does it leave.
#pragma once
#include <windows.h>
#include <objbase.h>
#include <ole2.h>

namespace torvane::testing {

class Apartment {
public:
    explicit Apartment(DWORD model = COINIT_APARTMENTTHREADED) : hr_(CoInitializeEx(nullptr, model)) {}
    ~Apartment() {
        if (SUCCEEDED(hr_)) CoUninitialize();
    }
    Apartment(const Apartment&) = delete;
    Apartment& operator=(const Apartment&) = delete;

    bool ok() const { return SUCCEEDED(hr_); }
    HRESULT hr() const { return hr_; }

private:
    HRESULT hr_;
};

// The same for OLE (a single-threaded apartment with OLE's own services), as a host that shows
// windows enters it.
class OleApartment {
public:
    OleApartment() : hr_(OleInitialize(nullptr)) {}
    ~OleApartment() {
        if (SUCCEEDED(hr_)) OleUninitialize();
    }
    OleApartment(const OleApartment&) = delete;
    OleApartment& operator=(const OleApartment&) = delete;

    bool ok() const { return SUCCEEDED(hr_); }

private:
    HRESULT hr_;
};

}  // namespace torvane::testing
