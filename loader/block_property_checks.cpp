// The built-in tuning blocks against the property table, when the library is
// built: a block that breaks a property stops the build with its name, the
// cells and the property in the message. The object holds no code.
#include "loader/variant_list.h"
#include "tuning/properties/block_property_check.h"

static_assert(velsora::properties::every_block_holds_every_property<velsora::variants::variant_list>());
