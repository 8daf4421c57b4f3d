#pragma once

namespace pos {} // namespace pos
