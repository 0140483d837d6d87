#ifndef SECRETMASK_H
#define SECRETMASK_H

#include <QString>

// What the results service says may repeat the PIN it was sent, in its error text or in
// any answer. Such texts go to the debug log and into messages, so the PIN is taken out
// of them first.

// The text with every occurrence of `secret` replaced by "***": as typed, trimmed, and in
// the forms a server may echo it in (percent-encoded, HTML- or JSON-escaped), without
// regard to case. An empty secret leaves the text as it is.
QString maskSecret(const QString &text, const QString &secret);

#endif // SECRETMASK_H
