// The built-in tuning blocks against the property table, when the library is
// built: a block that breaks a property stops the build with its name, the
// cells and the property in the message. The object holds no code.
#include "tuning/block_property_check.h"
#include "tuning/variants/dask.h"
#include "tuning/variants/default.h"
#include "tuning/variants/fenwo.h"
#include "tuning/variants/kestrimond.h"
#include "tuning/variants/pelta.h"
#include "tuning/variants/wendora.h"

namespace {

using velsora::properties::named_block;

constexpr named_block built_in_blocks[] = {
    {"default", &velsora::variants::default_variant}, {"kestrimond", &velsora::variants::kestrimond_variant},
    {"wendora", &velsora::variants::wendora_variant}, {"fenwo", &velsora::variants::fenwo_variant},
    {"pelta", &velsora::variants::pelta_variant},     {"dask", &velsora::variants::dask_variant},
};

static_assert(velsora::properties::every_block_holds_every_property<built_in_blocks>());

}  // namespace
