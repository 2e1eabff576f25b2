/*
 * Keeps the one FormatSettings object that the whole process shares.
 */
#include "platform/format/Format.h"

namespace format {

FormatSettings& FormatSettings::process() {
    static FormatSettings settings;
    return settings;
}

}  // namespace format
