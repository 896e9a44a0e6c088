// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Keys given twice in one object of a JSON text, which the toolkit's reader silently takes once:
// a document that says one thing twice is refused, not read as either.
#include <QByteArray>
#include <QString>
#include <optional>

namespace veltrana {

// The field path ("sampleX.min", "diagram[1].name") of the first key that an object of `text`
// gives a second time, keys compared as the reader decodes them; none when every key is given
// once. `text` is JSON the toolkit has read without error; a long key is shown by its start and
// "…".
std::optional<QString> FirstRepeatedKey(const QByteArray& text);

}  // namespace veltrana
