#pragma once

namespace LeakCheck {

// The leak check at exit scans the data of the libraries still loaded. A library unloaded before
// then (the X server's GL driver goes when the program closes its display) takes with it the
// only pointers to what it holds, which then reads as leaked and cannot even be named. Under the
// leak checker every library loaded by now stays until the process ends; elsewhere this does
// nothing.
void keepLoadedLibraries();

} // namespace LeakCheck
