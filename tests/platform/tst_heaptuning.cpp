// Memory a thread frees at the top of its heap stays there for the next frame's allocations
// instead of going back to the system (and faulting in again).
#include "platform/HeapTuning.h"

#include <QTest>

#include <cstdlib>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

class TestHeapTuning : public QObject {
    Q_OBJECT
private slots:
    void freedMemoryIsKept();
};

void TestHeapTuning::freedMemoryIsKept()
{
#if defined(__GLIBC__)
    QVERIFY(HeapTuning::keepFreedMemoryForReuse());
    // About what a frame of the render thread allocates and frees, in blocks below the size
    // that glibc maps on its own.
    std::vector<void *> blocks;
    for (int i = 0; i < 16; ++i) {
        blocks.push_back(std::malloc(64 * 1024));
        static_cast<char *>(blocks.back())[0] = 1;
    }
    const size_t before = mallinfo2().arena;
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it)
        std::free(*it);
    QCOMPARE(mallinfo2().arena, before);
#else
    QVERIFY(!HeapTuning::keepFreedMemoryForReuse());
    QSKIP("Only glibc's allocator is tuned");
#endif
}

QTEST_GUILESS_MAIN(TestHeapTuning)
#include "tst_heaptuning.moc"
