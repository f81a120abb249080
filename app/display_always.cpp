// Windows and the browser always give a program its screen.
#include "display.h"

namespace app {

bool displayAvailable() { return true; }

} // namespace app
