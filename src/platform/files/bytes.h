/*
 * Writes and reads the binary data of the file formats. Bytes appends numbers and raw bytes to a
 * buffer it owns, its calls chained in the order of the file. ByteReader takes data off the front
 * of a view, and each read goes through raw(), where the length is checked.
 */
#pragma once

#include <QByteArray>
#include <QtEndian>

#include <bit>
#include <exception>
#include <utility>

namespace talmira {

/// Builds the little-endian records of the binary formats.
class Bytes {
public:
    // Numbers keep their low bits alone: u16(0x12345) writes 45 23, and u32(-1) writes four FF
    // bytes.
    Bytes& u8(qint64 number) { return put(quint8(number)); }
    Bytes& u16(qint64 number) { return put(quint16(number)); }
    Bytes& u32(qint64 number) { return put(quint32(number)); }
    Bytes& f64(double number) { return put(std::bit_cast<quint64>(number)); }
    Bytes& raw(QByteArrayView bytes)
    {
        m_data.append(bytes);
        return *this;
    }
    Bytes& fill(qsizetype count, char byte = 0) { return raw(QByteArray(count, byte)); }
    Bytes& utf16(QStringView text)
    {
        for (const QChar character : text)
            u16(character.unicode());
        return *this;
    }
    /// A type, a length and a body: the unit of both Excel's and Lotus's files.
    Bytes& record(int type, const Bytes& body = {}) { return u16(type).u16(body.size()).raw(body.data()); }

    qsizetype size() const { return m_data.size(); }
    const QByteArray& data() const { return m_data; }

private:
    template <typename T>
    Bytes& put(T number)
    {
        const T stored = qToLittleEndian(number);
        return raw({reinterpret_cast<const char*>(&stored), qsizetype(sizeof stored)});
    }

    QByteArray m_data;
};

/// Reads little-endian data that nobody vouches for: going past its end throws.
class ByteReader {
public:
    struct Damaged : std::exception {};
    static void require(bool sound)
    {
        if (!sound)
            throw Damaged();
    }

    // A start beyond the end throws as well, since skip() reads through raw().
    explicit ByteReader(QByteArrayView bytes, qsizetype from = 0) : m_rest(bytes) { skip(from); }

    int u8() { return get<quint8>(); }
    int u16() { return get<quint16>(); }
    qint32 i32() { return get<qint32>(); }
    double f64() { return std::bit_cast<double>(get<quint64>()); }
    QByteArrayView raw(qsizetype count)
    {
        require(count >= 0 && count <= m_rest.size());
        // With 10 bytes left, raw(4) returns the first 4 and leaves 6.
        return std::exchange(m_rest, m_rest.sliced(count)).first(count);
    }
    ByteReader& skip(qsizetype count)
    {
        raw(count);
        return *this;
    }
    qsizetype left() const { return m_rest.size(); }

private:
    template <typename T>
    T get()
    {
        return qFromLittleEndian<T>(raw(sizeof(T)).data());
    }

    // Not a copy: the bytes must outlive the reader and the views that raw() returns.
    QByteArrayView m_rest;
};

} // namespace talmira
