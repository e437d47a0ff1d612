#pragma once

#include <string>

namespace engine {

// Where the content files live (the level table, the made clips and textures): the given folder,
// else $BRELLOQ_CONTENT_DIR, else the "content" folder beside the running program.
std::string ResolveContentDir(const std::string& given = {});

}  // namespace engine
