#include "typelib/registration_records.h"

#include "typelib/typelib_table.h"

namespace torvane::component {

const LibraryRecord& TheLibraryRecord() {
    static const LibraryRecord record{&typelib::TheLibrary(), 0, L""};
    return record;
}

std::span<const ClassRecord> ClassRecords() {
    static const ClassRecord records[] = {
        {&typelib::ErrClass(), L"Apartment"},
        {&typelib::TrackerClass(), L"Apartment"},
        {&typelib::ToolsClass(), L"Apartment"},
    };
    return records;
}

const ClassRecord* ClassRecordOf(const typelib::Coclass& cls) {
    for (const ClassRecord& r : ClassRecords())
        if (r.cls == &cls) return &r;
    return nullptr;
}

}  // namespace torvane::component
