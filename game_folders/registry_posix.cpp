// Systems without a registry: nothing is read.

#include "game_places.h"

namespace hueloom::game_folders {

QString readRegistry(const RegistryValue&) {
    return {};
}

} // namespace hueloom::game_folders
