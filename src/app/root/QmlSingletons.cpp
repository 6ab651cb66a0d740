/*
 * Holds the process-wide set of published pointers that each singleton's create() reads.
 */
#include "root/QmlSingletons.h"

namespace {
QmlSingletons::Instances s_instances;
}

void QmlSingletons::publish(const Instances &instances)
{
    s_instances = instances;
}

const QmlSingletons::Instances &QmlSingletons::published()
{
    return s_instances;
}
