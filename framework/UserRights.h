#pragma once
// The session user's rights as the list windows and the record editors read
// them: one statement over the suite's functions, each flag true when the
// user lacks the right (the function answers 1; anything else, null
// included, grants it).

namespace framework {

struct UserRights {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

// Runs the rights statement on "Data_Base"; a database error passes on.
UserRights readUserRights();

}  // namespace framework
