#pragma once
// Something the player must hear about the saved progress: the file was kept
// aside, progress is not being saved, or saving works again. The store raises
// each one once; the executable prints it on stderr and the window shows it.

#include <string>

namespace platform {

struct SaveNotice {
    enum class Kind {
        KeptAside,   // the file could not be read and was renamed; play goes on from the defaults
        NotSaved,    // progress stays in memory only, until a later flush succeeds
        SavedAgain,  // a flush succeeded after NotSaved: nothing is held back any more
    };
    Kind kind = Kind::NotSaved;
    std::string text;  // one line, for the player
};

}  // namespace platform
