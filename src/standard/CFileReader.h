// CFileReader.h - base of the readers of record files: blocks of lines separated by blank lines.
#pragma once

#include <cstdint>
#include <istream>
#include <string>

/// Opens a text file, cuts it into records and hands each record, with the number of lines read so far,
/// to the derived reader. A record is a block of lines ended by a blank line or the end of the file;
/// lines whose first visible character is a comment character are skipped without ending the record.
/// Hooks tell the derived reader when reading begins, ends normally, or is abandoned.
class CFileReader {
public:
    CFileReader() = default;
    virtual ~CFileReader() = default;

    /// Reads the file fileName of the directory: _begin(), _processRecord() for every non-empty record,
    /// then _end(), or _abort() when a record handler asked to stop or threw a CException (which then
    /// reaches the caller unchanged). A file that cannot be opened, or a directory, throws "Cannot open
    /// file '%1'." before any hook runs.
    virtual void execute(std::string directory, std::string fileName);

    void setDirectory(const std::string& directory) { m_directory = directory; }
    std::string directory() const { return m_directory; }
    /// The path that the last execute() built.
    std::string path() const { return m_path; }

    /// Asks execute() to end after the current record (then _abort() runs instead of _end()).
    void stop(bool stop) { m_stop = stop; }
    bool isStopped() const { return m_stop; }

    /// The characters that make a line a comment line; "#" unless changed.
    std::string& commentCharacters() { return m_commentCharacters; }
    void addCommentCharacter(char c) { m_commentCharacters += c; }

protected:
    /// Handles one record: its lines, each trimmed and followed by "\n", and the number of lines read
    /// from the start of the file up to and including the line that ended the record.
    virtual void _processRecord(const std::string& record, unsigned line) = 0;
    virtual void _begin() {}
    virtual void _end() {}
    virtual void _abort() {}

    /// Reads the next record into record (emptied first) and returns the number of lines consumed,
    /// the ending blank line included. Leading blanks and tabs and trailing blanks, tabs, CR and LF are
    /// cut from every line, so CRLF files read like LF files.
    virtual uint32_t _readRecord(std::istream& in, std::string& record);

    /// The path of fileName in directory, joined with '/'. A name of two or more characters that starts
    /// with '/' or '\' is taken as it is (after its leading blanks go); otherwise its leading separators
    /// are dropped. An empty directory leaves the name relative; a directory of separators only is the
    /// root.
    std::string _joinPath(std::string directory, std::string fileName);

private:
    std::string m_path;
    std::string m_directory;
    bool m_stop = false;
    std::string m_commentCharacters = "#";
};
