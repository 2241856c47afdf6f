#pragma once

// A long test run in parts, each on a display of its own: TVP_TEST_SHARD="k/n" makes this run the
// k-th of n (from 1), which takes every n-th case of each table, starting at its k-th. Every case
// runs in exactly one part; without the variable a run takes them all.

#include <QByteArray>
#include <QString>

namespace fixture {

struct TestShard
{
    int index = 0; // from 0
    int count = 1;
};

inline TestShard CurrentShard()
{
    const QByteArray value = qgetenv("TVP_TEST_SHARD");
    const int slash = int(value.indexOf('/'));
    TestShard shard;
    if (slash <= 0)
        return shard;
    bool indexOk = false;
    bool countOk = false;
    const int index = value.left(slash).toInt(&indexOk);
    const int count = value.mid(slash + 1).toInt(&countOk);
    if (indexOk && countOk && count >= 1 && index >= 1 && index <= count) {
        shard.index = index - 1;
        shard.count = count;
    }
    return shard;
}

// Whether the case numbered case (from 0, in the order the test lists its cases) is this run's.
inline bool InShard(int number)
{
    const TestShard shard = CurrentShard();
    return number % shard.count == shard.index;
}

// The program name of a part: parts run side by side, and each keeps its settings to itself.
inline QString ShardName(const QString& name)
{
    const TestShard shard = CurrentShard();
    return shard.count == 1 ? name : name + QStringLiteral("-%1of%2").arg(shard.index + 1).arg(shard.count);
}

} // namespace fixture
