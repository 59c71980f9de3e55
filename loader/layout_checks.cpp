// The block offsets of every group of sections, checked when the library is
// built. Every header of tuning/checks belongs here; the build says which is missing.
#include "tuning/checks/colour_layout.h"
#include "tuning/checks/colour_values.h"
#include "tuning/checks/decimals.h"
#include "tuning/checks/exposure_table.h"
#include "tuning/checks/frame.h"
#include "tuning/checks/gain_layout.h"
#include "tuning/checks/gain_values.h"
#include "tuning/checks/limit_sections.h"
#include "tuning/checks/misc_params.h"
#include "tuning/checks/scalar_values.h"
#include "tuning/checks/tone_levels.h"
#include "tuning/checks/tone_levels_data.h"
