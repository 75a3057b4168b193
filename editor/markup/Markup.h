#pragma once

// Which HTML the program writes into a page: today's (lower-case names, quoted values, CSS for
// what was presentational) or the classic texts of the palettes and dialogs as they always were,
// which users of earlier versions keep until they switch.
enum class Markup { Html5, Classic };
