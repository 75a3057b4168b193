#pragma once

#include <QString>

// The escapes that find and replace understand: ^p and ^j (either case) stand for a line break,
// ^t for a tab; a caret before anything else, or at the end, is itself.
QString Translate_Specials(const QString& a);
