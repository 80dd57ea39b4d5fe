// The checked-in client header is what the generator writes from the type table, so C++ clients
// see the same interfaces, identifiers and values as the type library.
#include "component_test_support.h"

#include <fstream>
#include <iterator>

#include "generator/header_writer.h"
#include "typelib/typelib_table.h"

namespace torvane::component::testing {
namespace {

TEST(ClientHeader, IsTheGeneratorsOutputForTheTypeTable) {
    std::ifstream in(TORVANE_SOURCE_HEADER, std::ios::binary);
    ASSERT_TRUE(in) << "cannot read " << Narrow(TORVANE_SOURCE_HEADER);
    const std::string checked_in{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(checked_in, typelib::ClientHeaderText(typelib::TheLibrary()))
        << "src/component/Torvane.h is out of date: build the target update_client_header";
}

// The header's identifiers and enumerations are those of the table.
TEST(ClientHeader, IdentifiersAndValuesAgreeWithTheTable) {
    EXPECT_TRUE(IID__Tools == typelib::ToolsInterface().iid);
    EXPECT_TRUE(IID__CTracker == typelib::TrackerInterface().iid);
    EXPECT_TRUE(IID__CErr == typelib::ErrInterface().iid);
    EXPECT_TRUE(CLSID_Tools == typelib::ToolsClass().clsid);
    EXPECT_TRUE(CLSID_CTracker == typelib::TrackerClass().clsid);
    EXPECT_TRUE(CLSID_CErr == typelib::ErrClass().clsid);
    EXPECT_TRUE(LIBID_Torvane == typelib::TheLibrary().libid);
    EXPECT_TRUE(__uuidof(_Tools) == typelib::ToolsInterface().iid);
    EXPECT_TRUE(__uuidof(_CTracker) == typelib::TrackerInterface().iid);
    EXPECT_TRUE(__uuidof(_CErr) == typelib::ErrInterface().iid);
    EXPECT_TRUE(__uuidof(Tools) == typelib::ToolsClass().clsid);
    EXPECT_TRUE(__uuidof(CTracker) == typelib::TrackerClass().clsid);
    EXPECT_TRUE(__uuidof(CErr) == typelib::ErrClass().clsid);
    EXPECT_EQ(ERR_Shutdown, typelib::ErrorCodesEnum().members.back().value);
    EXPECT_EQ(RetryCancel, typelib::ErrorButtonsEnum().members.back().value);
    EXPECT_EQ(STAT_No, typelib::StatusCodesEnum().members.back().value);
}

}  // namespace
}  // namespace torvane::component::testing
