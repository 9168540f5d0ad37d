#pragma once

#include <QByteArray>
#include <QStringList>

namespace talmira {

inline const QByteArray compoundFileSignature = QByteArray::fromHex("d0cf11e0a1b11ae1");

/// An OLE compound file that holds one stream: the wrapping of Excel's binary workbooks.
QByteArray compoundFile(const QString& streamName, QByteArray stream);

/// The first stream that has one of the names, in their order. Throws ByteReader::Damaged.
QByteArray compoundStream(const QByteArray& file, const QStringList& names);

} // namespace talmira
