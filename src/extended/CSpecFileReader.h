// CSpecFileReader.h - base of the readers of spec files: header, records, comments and includes.
#pragma once

#include "standard/CFileReader.h"
#include "standard/CStringMap.h"

#include <cstdint>
#include <set>
#include <string>

class CMasterController;

/// Reads one top-level spec file and, through the header key "include", any number of further files,
/// record by record, and hands every record but the header of each file to _processRecord. The first
/// record of every file is its header; the top-level header must name the spec ("spec_name") and stays
/// available to the reader's user. Records of an included file are delivered where the including
/// header names it, before the including file's own records.
class CSpecFileReader : public CFileReader {
public:
    /// The include pattern selects the files read from a directory that an include item names.
    CSpecFileReader(CMasterController* controller, const std::string& includePattern);
    ~CSpecFileReader() override = default;

    /// Reads directory/fileName with everything it includes. Throws when a file cannot be opened, an
    /// include leads back into a file being read, a record is rejected, or the header lacks "spec_name".
    void execute(std::string directory, std::string fileName) override;

    /// The top-level file's header, after execute().
    tav::CStringMap& header() { return m_header; }
    const tav::CStringMap& header() const { return m_header; }

    CMasterController* controller() const { return m_controller; }

    /// The deepest chain of includes read before the reader gives up.
    static constexpr size_t kMaxIncludeDepth = 32;

protected:
    /// Handles one record (never empty, never a header) that ended on the given line of its file; a bad
    /// record throws a CException.
    void _processRecord(const std::string& record, unsigned line) override = 0;

    /// Reads one file; nested for every included file.
    virtual void _readFile(const std::string& directory, const std::string& fileName, bool nested);

private:
    /// Reads every file that the include value of a header names.
    void _include(const std::string& directory, const std::string& fileName, const std::string& path,
                  std::string items);

    CMasterController* m_controller;
    tav::CStringMap m_header;
    std::string m_includePattern;
    /// The canonical paths of the files being read, outermost first: an include of one of them would
    /// never end.
    std::set<std::string> m_reading;
};
