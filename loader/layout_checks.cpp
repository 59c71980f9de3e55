// The block offsets of every group of sections, checked when the library is
// built. Every header of tuning/checks belongs here; the build says which is missing.
#include "tuning/checks/frame.h"
#include "tuning/checks/shading_meshes.h"
