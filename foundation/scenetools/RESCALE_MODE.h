#pragma once

namespace Vorbex::Tools::Extensions {

// How a source is scaled into a target size: FIT by the smaller ratio (it fits inside), COVER by the larger (it
// covers the target).
enum class RESCALE_MODE { FIT = 0, COVER = 1 };

} // namespace Vorbex::Tools::Extensions
