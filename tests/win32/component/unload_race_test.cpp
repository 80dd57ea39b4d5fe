// Asking whether the DLL may be unloaded, from any thread at any time, while other apartments
// create objects and call them by name: nothing they use is freed under them.
// TORVANE_UNLOAD_RACE_SECONDS sets how long each race runs (default 3).
#include "component_test_support.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace torvane::component::testing {
namespace {

std::chrono::milliseconds RaceLength() {
    const char* text = std::getenv("TORVANE_UNLOAD_RACE_SECONDS");
    const double seconds = text ? std::atof(text) : 3.0;
    return std::chrono::milliseconds(static_cast<long long>((seconds > 0 ? seconds : 3.0) * 1000));
}

using Creator = std::function<ComPtr<IDispatch>(const CLSID&)>;

// Looks `name` up and reads or calls it with at most one argument: its result, or VT_ERROR.
void CallByName(Variant& result, IDispatch* object, const wchar_t* name, WORD flags, const wchar_t* text = nullptr) {
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    DISPID id = DISPID_UNKNOWN;
    Args args;
    if (text) args.Text(text);
    if (object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id) != S_OK ||
        object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, args.Get(), result.Put(), nullptr, nullptr) != S_OK) {
        V_VT(result.Put()) = VT_ERROR;
    }
}

// One round of a worker: each class in turn created, called by name and released, so that now
// and then no instance is alive. False on a wrong answer.
bool Round(const Creator& create) {
    Variant n, file, logged;
    if (ComPtr<IDispatch> tools = create(CLSID_Tools))
        CallByName(n, tools.Get(), L"convertbin2dec", DISPATCH_METHOD, L"101");
    if (ComPtr<IDispatch> tracker = create(CLSID_CTracker))
        CallByName(file, tracker.Get(), L"FILENAME", DISPATCH_PROPERTYGET);
    if (ComPtr<IDispatch> err = create(CLSID_CErr))
        CallByName(logged, err.Get(), L"ErrorsLogged", DISPATCH_PROPERTYGET);
    return V_VT(n.Get()) == VT_I4 && V_I4(n.Get()) == 5 && V_VT(file.Get()) == VT_BSTR &&
           Narrow(V_BSTR(file.Get())) == "Tracker.txt" && V_VT(logged.Get()) == VT_I2 && V_I2(logged.Get()) == 0;
}

struct Outcome {
    long rounds = 0;
    long wrong = 0;
    long asked = 0;
};

// Four single-threaded apartments run rounds while `ask` is called in a loop by a fifth thread
// (in an apartment of its own) until the time is up.
Outcome Race(const Creator& create, const std::function<void()>& ask) {
    constexpr int kWorkers = 4;
    std::atomic<bool> stop{false};
    std::atomic<long> rounds{0}, wrong{0}, asked{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kWorkers; ++i) {
        threads.emplace_back([&] {
            Apartment apartment;
            while (!stop) {
                if (!Round(create)) ++wrong;
                ++rounds;
            }
        });
    }
    threads.emplace_back([&] {
        Apartment apartment;
        while (!stop) {
            ask();
            ++asked;
        }
    });
    std::this_thread::sleep_for(RaceLength());
    stop = true;
    for (auto& t : threads) t.join();
    return {rounds.load(), wrong.load(), asked.load()};
}

TEST(UnloadRace, DllCanUnloadNowFromAnotherThreadFreesNothingInUse) {
    ASSERT_TRUE(Dll::Get().can_unload_now);
    const Outcome o = Race([](const CLSID& clsid) { return Create<IDispatch>(clsid, IID_IDispatch); },
                           [] { Dll::Get().can_unload_now(); });
    EXPECT_GT(o.rounds, 0);
    EXPECT_GT(o.asked, 0);
    EXPECT_EQ(o.wrong, 0) << "of " << o.rounds << " rounds";
    EXPECT_EQ(Dll::Get().can_unload_now(), S_OK);
    std::printf("%ld rounds, %ld questions\n", o.rounds, o.asked);
}

// COM's own unloading: the fifth apartment takes a class object through COM, so that the DLL is
// among its libraries, and lets COM ask and free it. The DLL is created through its registration.
TEST(UnloadRace, CoFreeUnusedLibrariesInAnotherApartmentFreesNothingInUse) {
    const Outcome o = Race(
        [](const CLSID& clsid) {
            ComPtr<IDispatch> object;
            CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, object.PutVoid());
            return object;
        },
        [] {
            ComPtr<IClassFactory> factory;
            CoGetClassObject(CLSID_Tools, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory, factory.PutVoid());
            factory.Reset();
            CoFreeUnusedLibrariesEx(0, 0);
        });
    EXPECT_GT(o.rounds, 0);
    EXPECT_GT(o.asked, 0);
    EXPECT_EQ(o.wrong, 0) << "of " << o.rounds << " rounds";
    std::printf("%ld rounds, %ld questions\n", o.rounds, o.asked);
}

}  // namespace
}  // namespace torvane::component::testing
