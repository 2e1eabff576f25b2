#pragma once
// The session user's rights as the list windows and the record editors read
// them: one statement over the suite's functions, each flag true when the
// user lacks the right (the function answers 1; anything else, null
// included, grants it).

#include <QStringList>

namespace framework {

struct UserRights {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

// The rights statement: NO_INSERT, NO_UPDATE and NO_DELETE, each 1 when the
// user lacks the right.
inline QStringList userRightsSql() {
    return {
        "SELECT NVL(korva.pkg_korva.get_NO_INSERT,0) NO_INSERT, "
        "NVL(korva.pkg_korva.get_NO_UPDATE,0) NO_UPDATE, "
        "NVL(korva.pkg_korva.get_NO_DELETE,0) NO_DELETE from DUAL"};
}

// Runs the rights statement on "Data_Base"; a database error passes on.
UserRights readUserRights();

}  // namespace framework
