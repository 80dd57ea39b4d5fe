// The registration-free manifests name exactly the type table's classes, ProgIDs, interfaces,
// type library and the project's version; they parse as XML, and the platform's activation
// contexts find every entry of them.
#include "component_test_support.h"

#include <msxml2.h>

#include <map>
#include <set>
#include <stdexcept>

#include "generator/manifest_writer.h"
#include "typelib/target_system.h"
#include "typelib/typelib_table.h"

namespace torvane::component::testing {
namespace {

using Attributes = std::map<std::string, std::string>;

// A manifest parsed back by the platform's XML parser; elements are found by path, with "a:"
// standing for the manifest namespace.
class ParsedManifest {
public:
    // Loads the text into the platform's parser and throws if there is no parser or the text is
    // not well-formed, so a test that gets past the construction has a document to query. The
    // calling thread needs COM ready beforehand, which is why the tests hold an Apartment that
    // outlives this object.
    explicit ParsedManifest(const std::string& text) {
        // No import library carries IXMLDOMDocument2's IID: it is taken from its text.
        CLSID clsid{};
        IID iid{};
        if (FAILED(CLSIDFromProgID(L"Msxml2.DOMDocument.3.0", &clsid)) ||
            FAILED(IIDFromString(L"{2933BF95-7B36-11D2-B20E-00C04F983E60}", &iid)) ||
            FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, iid, doc_.PutVoid())))
            throw std::runtime_error("no XML parser");
        // With loading made synchronous, the result and the parse error are final as soon as
        // loadXML returns.
        doc_->put_async(VARIANT_FALSE);
        // This version of the parser takes its older pattern language by default; the paths used
        // by the tests are XPath.
        SetProperty(u"SelectionLanguage", u"XPath");
        // In XPath a name without a prefix means "in no namespace", so elements under the
        // manifest's default namespace can only be matched through a prefix bound here.
        SetProperty(u"SelectionNamespaces", u"xmlns:a='urn:schemas-microsoft-com:asm.v1'");
        VARIANT_BOOL ok = VARIANT_FALSE;
        // Each byte becomes one UTF-16 unit without any decoding, which holds for ASCII text only.
        const std::u16string wide(text.begin(), text.end());
        // Malformed text makes loadXML return S_FALSE, which FAILED does not catch, hence the
        // second check on the flag.
        if (FAILED(doc_->loadXML(Bstr(wide).Get(), &ok)) || ok != VARIANT_TRUE) {
            ComPtr<IXMLDOMParseError> error;
            Bstr reason;
            if (SUCCEEDED(doc_->get_parseError(error.Put()))) error->get_reason(reason.Put());
            throw std::runtime_error("not well-formed XML: " + Narrow(reason.Get()));
        }
    }

    // The attributes of every element at `path`, in document order. Namespace declarations are
    // not attributes (and not every parser lists them): the path's "a:" already checks them.
    std::vector<Attributes> Elements(const wchar_t* path) const {
        // A path that cannot be evaluated gives an empty list, the same as a path without matches;
        // the tests compare with the expected elements and so fail on either.
        std::vector<Attributes> found;
        ComPtr<IXMLDOMNodeList> nodes;
        if (FAILED(doc_->selectNodes(Bstr(std::u16string(path, path + wcslen(path))).Get(), nodes.Put()))) return found;
        for (;;) {
            ComPtr<IXMLDOMNode> node;
            // At the end of the list nextNode returns S_FALSE and a null node; this is the loop's
            // normal way out.
            if (nodes->nextNode(node.Put()) != S_OK || !node) return found;
            ComPtr<IXMLDOMNamedNodeMap> map;
            Attributes attributes;
            long count = 0;
            if (SUCCEEDED(node->get_attributes(map.Put())) && map && SUCCEEDED(map->get_length(&count))) {
                for (long i = 0; i < count; ++i) {
                    ComPtr<IXMLDOMNode> attribute;
                    Bstr name;
                    Variant value;
                    if (SUCCEEDED(map->get_item(i, attribute.Put())) &&
                        SUCCEEDED(attribute->get_nodeName(name.Put())) &&
                        SUCCEEDED(attribute->get_nodeValue(value.Put())) && value->vt == VT_BSTR &&
                        !Narrow(name.Get()).starts_with("xmlns"))
                        attributes[Narrow(name.Get())] = Narrow(value->bstrVal);
                }
            }
            found.push_back(std::move(attributes));
        }
    }

private:
    void SetProperty(std::u16string_view name, std::u16string_view value) {
        Variant v;
        v->vt = VT_BSTR;
        // Detach gives up the temporary's ownership; otherwise the string would be freed at the
        // end of this statement while the variant still pointed to it.
        v->bstrVal = Bstr(value).Detach();
        doc_->setProperty(Bstr(name).Get(), *v.Get());
    }

    ComPtr<IXMLDOMDocument2> doc_;
};

std::string Text(const wchar_t* s) { return Narrow(s); }

// What the manifest must list for each class and interface of the table, in table order.
std::vector<Attributes> ExpectedClasses() {
    // The vector keeps table order, so a manifest that lists the classes in another order fails
    // the comparison. The attributes sit in a map, so their order within an element does not
    // matter.
    std::vector<Attributes> expected;
    for (const typelib::TypeEntry& t : typelib::TheLibrary().types)
        if (t.coclass)
            expected.push_back({{"clsid", GuidText(t.coclass->clsid)},
                                {"progid", Text(t.coclass->prog_id)},
                                {"threadingModel", "Apartment"},
                                {"tlbid", GuidText(typelib::TheLibrary().libid)}});
    return expected;
}

// Built like the class list, but from the entries that describe an interface; every one is
// expected with the same proxy/stub class.
std::vector<Attributes> ExpectedInterfaces() {
    std::vector<Attributes> expected;
    for (const typelib::TypeEntry& t : typelib::TheLibrary().types)
        if (t.interface_desc)
            expected.push_back({{"iid", GuidText(t.interface_desc->iid)},
                                {"name", Text(t.interface_desc->name)},
                                {"proxyStubClsid32", "{00020424-0000-0000-C000-000000000046}"},
                                {"tlbid", GuidText(typelib::TheLibrary().libid)}});
    return expected;
}

struct SystemCase {
    // Only a reference is kept, so the system passed in must outlive the registered test cases.
    const TargetSystem& system;
    const char* architecture;
};
// GoogleTest finds this by argument-dependent lookup and shows the architecture for a failed case
// instead of the raw bytes of the struct.
void PrintTo(const SystemCase& c, std::ostream* os) { *os << c.architecture; }

class AssemblyManifest : public ::testing::TestWithParam<SystemCase> {
protected:
    Apartment apartment_;
};

TEST_P(AssemblyManifest, NamesExactlyTheTablesClassesInterfacesAndLibrary) {
    const std::string text = AssemblyManifestText(typelib::TheLibrary(), GetParam().system, TORVANE_VERSION);
    const ParsedManifest manifest(text);
    // Comparing whole lists checks three things at once: how many elements the path has, which
    // attributes they carry and that they carry no others.
    EXPECT_EQ(manifest.Elements(L"/a:assembly"), (std::vector<Attributes>{{{"manifestVersion", "1.0"}}}));
    EXPECT_EQ(manifest.Elements(L"/a:assembly/a:assemblyIdentity"),
              (std::vector<Attributes>{{{"type", "win32"},
                                        {"name", "Torvane.X"},
                                        {"version", TORVANE_VERSION},
                                        {"processorArchitecture", GetParam().architecture}}}));
    EXPECT_EQ(manifest.Elements(L"/a:assembly/a:file"), (std::vector<Attributes>{{{"name", "Torvane.dll"}}}));
    EXPECT_EQ(manifest.Elements(L"/a:assembly/a:file/a:typelib"),
              (std::vector<Attributes>{
                  {{"tlbid", GuidText(typelib::TheLibrary().libid)}, {"version", "12.0"}, {"helpdir", ""}}}));
    EXPECT_EQ(manifest.Elements(L"/a:assembly/a:file/a:comClass"), ExpectedClasses());
    // The 4 in the count below stands for the assembly, its identity, the file and the typelib.
    // With 3 classes and 4 interfaces the total would be 4 + 3 + 4 = 11; an extra element, even
    // one in another namespace, makes it larger.
    EXPECT_EQ(manifest.Elements(L"/a:assembly/a:comInterfaceExternalProxyStub"), ExpectedInterfaces());
    // Nothing else: every element is one of those above.
    EXPECT_EQ(manifest.Elements(L"//*").size(), 4 + ExpectedClasses().size() + ExpectedInterfaces().size());
}

INSTANTIATE_TEST_SUITE_P(Systems, AssemblyManifest,
                         ::testing::Values(SystemCase{kWin32System, "x86"}, SystemCase{kWin64System, "amd64"}),
                         [](const ::testing::TestParamInfo<SystemCase>& info) {
                             // The name becomes the last part of the test's name, so it must be
                             // unique within the suite and hold only letters, digits and
                             // underscores.
                             return std::string(info.param.architecture);
                         });

// The activation context made from this system's manifest redirects every class, ProgID,
// interface and the type library, and nothing else.
TEST(AssemblyManifestContext, ThePlatformFindsEveryEntry) {
    TempFolder folder;
    folder.Write(L"Torvane.X.manifest", AssemblyManifestText(typelib::TheLibrary(), kThisSystem, TORVANE_VERSION));
    const std::wstring path = folder / L"Torvane.X.manifest";
    ACTCTXW request{};
    request.cbSize = sizeof request;
    // The request only borrows this pointer, so path must stay alive and unchanged until
    // CreateActCtxW has returned.
    request.lpSource = path.c_str();
    // CreateActCtxW reports failure with INVALID_HANDLE_VALUE, not null, so the holder has to
    // treat that value as empty for the assertion below to work.
    platform::UniqueAny<platform::win32::InvalidIsNone<::ReleaseActCtx>> context(CreateActCtxW(&request));
    ASSERT_TRUE(context) << "the manifest was refused: error " << GetLastError();
    ULONG_PTR cookie = 0;
    // Activation applies to this thread, and the Find calls below search the active context. From
    // here on the checks are EXPECTs, so a failed one still reaches the deactivation at the end.
    ASSERT_TRUE(ActivateActCtx(context.Get(), &cookie));

    auto has_guid = [](ULONG section, const GUID& guid) {
        ACTCTX_SECTION_KEYED_DATA data{};
        // The lookup fails unless the size is filled in. With flags of 0 it returns no context
        // handle, so there is nothing to release afterwards.
        data.cbSize = sizeof data;
        return FindActCtxSectionGuid(0, nullptr, section, &guid, &data) != FALSE;
    };
    const typelib::Library& lib = typelib::TheLibrary();
    EXPECT_TRUE(has_guid(ACTIVATION_CONTEXT_SECTION_COM_TYPE_LIBRARY_REDIRECTION, lib.libid));
    for (const typelib::TypeEntry& t : lib.types) {
        SCOPED_TRACE(Text(t.Name()));
        if (t.coclass) {
            EXPECT_TRUE(has_guid(ACTIVATION_CONTEXT_SECTION_COM_SERVER_REDIRECTION, t.coclass->clsid));
            ACTCTX_SECTION_KEYED_DATA data{};
            data.cbSize = sizeof data;
            EXPECT_TRUE(FindActCtxSectionStringW(0, nullptr, ACTIVATION_CONTEXT_SECTION_COM_PROGID_REDIRECTION,
                                                 t.coclass->prog_id, &data));
        }
        if (t.interface_desc) {
            EXPECT_TRUE(has_guid(ACTIVATION_CONTEXT_SECTION_COM_INTERFACE_REDIRECTION, t.interface_desc->iid));
        }
        // Enumerations have a GUID in the table too, but must not turn up as classes. This also
        // shows that the lookup does not simply succeed for whatever GUID it is given.
        if (t.enum_desc) {
            EXPECT_FALSE(has_guid(ACTIVATION_CONTEXT_SECTION_COM_SERVER_REDIRECTION, t.enum_desc->guid));
        }
    }
    // Must come before the holder's destructor releases the context, and on the thread that
    // activated it.
    DeactivateActCtx(0, cookie);
}

// Programs name the assembly of this version, for either architecture.
TEST(ApplicationManifest, DependsOnTheAssemblyOfThisVersion) {
    // Declared first so that it is destroyed last, after the parser object inside the manifest has
    // been released.
    Apartment apartment;
    const ParsedManifest manifest(ApplicationManifestText("YourProgram", TORVANE_VERSION));
    EXPECT_EQ(
        manifest.Elements(L"/a:assembly/a:assemblyIdentity"),
        (std::vector<Attributes>{
            {{"type", "win32"}, {"name", "YourProgram"}, {"version", "1.0.0.0"}, {"processorArchitecture", "*"}}}));
    EXPECT_EQ(
        manifest.Elements(L"/a:assembly/a:dependency/a:dependentAssembly/a:assemblyIdentity"),
        (std::vector<Attributes>{
            {{"type", "win32"}, {"name", "Torvane.X"}, {"version", TORVANE_VERSION}, {"processorArchitecture", "*"}}}));
}

TEST(ManifestWriter, RefusesVersionsAndNamesThatAreNotAnAssemblys) {
    // Each entry breaks one rule: four parts, no empty part, digits only, no spaces around, and
    // each part within 16 bits, so 65536 is one too many.
    const std::vector<std::string> bad_versions = {"",        "1.0.0",    "1.0.0.11.1", "1.0.0.65536", "1..0.0",
                                                   "1.0.0.x", "-1.0.0.0", "1.0.0.0 ",   " 1.0.0.0",    "1.0.0."};
    for (const std::string& v : bad_versions) {
        EXPECT_THROW(AssemblyManifestText(typelib::TheLibrary(), kThisSystem, v), std::invalid_argument) << v;
        EXPECT_THROW(ApplicationManifestText("YourProgram", v), std::invalid_argument) << v;
    }
    // The lowest and highest versions still allowed, to pin the limits from the inside.
    for (const std::string v : {"0.0.0.0", "65535.65535.65535.65535"})
        EXPECT_NO_THROW(AssemblyManifestText(typelib::TheLibrary(), kThisSystem, v)) << v;
    // Covers an empty name, a space, characters that have a meaning in XML, and a letter beyond
    // ASCII.
    for (const std::string name : {"", "Your Program", "a<b", "a\"b", "Zoë"})
        EXPECT_THROW(ApplicationManifestText(name, TORVANE_VERSION), std::invalid_argument) << name;
}

}  // namespace
}  // namespace torvane::component::testing
