// A host that loads and unloads the module over and over, as a suite's host
// does when the clerk opens the bulletin list again and again: every load
// step, DBSync, window and LibExit must give back what it took.

#include "apps/korva-host/ModuleLoader.h"
#include "apps/korva-host/SessionSetup.h"
#include "tests/support/TempSuiteDatabase.h"

#include <QApplication>
#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define KORVA_SANITIZED_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVA_SANITIZED_HEAP 1
#endif
#endif

#include <malloc.h>

namespace {

// Bytes the program holds on the heap now (the main arena: the module runs
// on the main thread).
size_t heapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// True while the module's library is mapped into the process.
bool mapped() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libboletimabate");
}

void settle() {
    for (QWidget* w : QApplication::topLevelWidgets()) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

TEST(ModuleReload, AHundredLoadsAndUnloadsLeaveTheHeapAsTheyFoundIt) {
    TempSuiteDatabase suite;
    const auto cycle = [&] {
        ModuleLoader module(QStringLiteral(KORVA_MODULE_PATH));
        writeSessionRows(suite.connection(), hostSessionParameters(HostOptions{}, suite.path()));
        module.DBSync(&suite.connection());
        module.Ex_F_BoletimAbate(false);
        settle();
        module.LibExit();
    };
    // The first loads fill the caches that Qt keeps for the process (fonts,
    // styles, translations); after that a load must cost nothing lasting.
    // The lowest count of ten loads in a row leaves out passing noise.
    constexpr int kLoads = 100, kWindow = 10;
    std::vector<size_t> heap;
    for (int i = 0; i < kLoads; ++i) {
        cycle();
        settle();
        heap.push_back(heapInUse());
    }
#ifndef KORVA_SANITIZED_HEAP
    const auto lowest = [&](int from) {
        return *std::min_element(heap.begin() + from, heap.begin() + from + kWindow);
    };
    // Three windows, 25 loads apart. A leak grows the heap between each of
    // them; a cache that Qt fills once, late (a step of some 23 KiB seen now
    // and then), grows it between two of them only.
    const long long early = (long long)lowest(kLoads / 2 - kWindow);
    const long long middle = (long long)lowest(kLoads * 3 / 4 - kWindow);
    const long long late = (long long)lowest(kLoads - kWindow);
    std::printf(
        "heap in use after loads %d-%d: %lld bytes; after loads %d-%d: %lld bytes; "
        "after loads %d-%d: %lld bytes\n",
        kLoads / 2 - kWindow + 1, kLoads / 2, early, kLoads * 3 / 4 - kWindow + 1, kLoads * 3 / 4,
        middle, kLoads - kWindow + 1, kLoads, late);
    // 8 KiB over each 25 loads: a leak of a few hundred bytes a load shows.
    EXPECT_LT(std::min(middle - early, late - middle), 8 * 1024)
        << "the heap grows with every load of the module";
#else
    // Under AddressSanitizer malloc is the sanitizer's and the C library's
    // exit-handler table grows by some 800 bytes a load (freed slots are not
    // reused), so the count says nothing; LeakSanitizer checks this run's
    // hundred loads for leaks at exit instead.
    (void)heap;
#endif
    EXPECT_FALSE(mapped()) << "the module stays mapped after its last unload";
}

}  // namespace
