#include "platform/db/dialect/TargetWriter.h"

#include <stdexcept>

namespace db::dialect {

namespace {

// Zero before any registration runs: static storage that needs no
// constructor, so the order in which the library's files start up does not
// matter.
TargetWriterFactory factories[2] = {};

int slot(Target target) {
    return target == Target::Postgres ? 1 : 0;
}

}  // namespace

TargetWriterRegistration::TargetWriterRegistration(Target target, TargetWriterFactory factory) {
    factories[slot(target)] = factory;
}

std::unique_ptr<TargetWriter> newTargetWriter(Target target) {
    const TargetWriterFactory factory = factories[slot(target)];
    // A library built without one of the writers' files, not a statement's fault.
    if (!factory) throw std::logic_error("no writer of the Oracle dialect for this target");
    return factory();
}

}  // namespace db::dialect
