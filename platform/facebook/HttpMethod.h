#pragma once

namespace Platform::Facebook {

// The HTTP method of a Graph API request.
enum class HttpMethod { GET, POST, DELETE };

} // namespace Platform::Facebook
