# Writes the hostile workbooks and templates of tst_hostilefiles into the folder given, each named by its case.
import io, os, random, struct, sys, zipfile, zlib
out = sys.argv[1]
CT = ('<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
      '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
      '<Default Extension="xml" ContentType="application/xml"/>%s</Types>')
RELS = ('<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="%s"/></Relationships>')
WB = ('<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
      'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Blad1" sheetId="1" r:id="rId1"/></sheets></workbook>')
WBRELS = ('<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
          '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>'
          '<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/></Relationships>')
STYLES = ('<?xml version="1.0" encoding="UTF-8"?><styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
          '<numFmts count="1"><numFmt numFmtId="164" formatCode="d mmm yyyy"/></numFmts>'
          '<cellXfs count="2"><xf numFmtId="0"/><xf numFmtId="164"/></cellXfs></styleSheet>')
def sheet(rows):
    return ('<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>'
            + rows + '</sheetData></worksheet>')
HEADER = '<row r="1"><c r="A1" t="inlineStr"><is><t>Naam</t></is></c></row>'
WBRELS_SST = WBRELS.replace('</Relationships>', '<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/></Relationships>')
def xlsx(path, sheetxml, extra=(), styles=STYLES, wbrels=WBRELS):
    with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED, compresslevel=1) as z:
        z.writestr('[Content_Types].xml', CT % '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>')
        z.writestr('_rels/.rels', RELS % 'xl/workbook.xml')
        z.writestr('xl/workbook.xml', WB)
        z.writestr('xl/_rels/workbook.xml.rels', wbrels)
        z.writestr('xl/styles.xml', styles)
        if sheetxml is not None:
            z.writestr('xl/worksheets/sheet1.xml', sheetxml)
        for name, data in extra:
            z.writestr(name, data)
DOC = ('<?xml version="1.0" encoding="UTF-8"?><w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>%s'
       '<w:sectPr/></w:body></w:document>')
def dotx(path, body, extra=()):
    with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:
        z.writestr('[Content_Types].xml', CT % '<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml"/>')
        z.writestr('_rels/.rels', RELS % 'word/document.xml')
        z.writestr('word/document.xml', DOC % body)
        for name, data in extra:
            z.writestr(name, data)
def handzip(path, entries):
    body, dirs = b'', b''
    for name, comp, crc, usize in entries:
        n = name.encode()
        ext = struct.pack('<HHQQ', 1, 16, usize, len(comp))
        dirs += struct.pack('<IHHHHHHIIIHHHHHII', 0x02014b50, 45, 45, 0, 8, 0, 0x21, crc, 0xffffffff, 0xffffffff,
                            len(n), 28, 0, 0, 0, 0, 0xffffffff) + n + struct.pack('<HHQQQ', 1, 24, usize, len(comp), len(body))
        body += struct.pack('<IHHHHHIIIHH', 0x04034b50, 45, 0, 8, 0, 0x21, crc, 0xffffffff, 0xffffffff, len(n), len(ext)) + n + ext + comp
    end64 = struct.pack('<IQHHIIQQQQ', 0x06064b50, 44, 45, 45, 0, 0, len(entries), len(entries), len(dirs), len(body))
    loc64 = struct.pack('<IIQI', 0x07064b50, 0, len(body) + len(dirs), 1)
    eocd = struct.pack('<IHHHHIIH', 0x06054b50, 0, 0, 0xffff, 0xffff, 0xffffffff, 0xffffffff, 0)
    open(path, 'wb').write(body + dirs + end64 + loc64 + eocd)
def deflated(data):
    c = zlib.compressobj(6, zlib.DEFLATED, -15)
    return c.compress(data) + c.flush()
def part(name, data, declared=None):
    return (name, deflated(data), zlib.crc32(data), len(data) if declared is None else declared)
PARTS = [part('[Content_Types].xml', (CT % '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>').encode()),
         part('_rels/.rels', (RELS % 'xl/workbook.xml').encode()), part('xl/workbook.xml', WB.encode()),
         part('xl/_rels/workbook.xml.rels', WBRELS.encode()), part('xl/styles.xml', STYLES.encode())]

xlsx(os.path.join(out, 'row2000000000.xlsx'), sheet(HEADER + '<row r="2000000000"><c r="A2000000000" t="inlineStr"><is><t>x</t></is></c></row>'))
handzip(os.path.join(out, 'declares40GiB.xlsx'), PARTS + [part('xl/worksheets/sheet1.xml', sheet(HEADER).encode(), 40 << 30)])
handzip(os.path.join(out, 'unusedDeclares40GiB.xlsx'), PARTS + [
    part('xl/worksheets/sheet1.xml', sheet(HEADER + '<row r="2"><c r="A2" t="inlineStr"><is><t>Bakker</t></is></c></row>').encode()),
    part('xl/media/foto.png', b'png', 40 << 30)])
piece = bytes(1 << 24)
bomb = zlib.compressobj(9, zlib.DEFLATED, -15)
chunk = bomb.compress(piece) + bomb.flush(zlib.Z_FULL_FLUSH)  # byte-aligned, refers to nothing before it
compressed = chunk * 192 + b'\x03\x00'
crc = 0
for _ in range(192):
    crc = zlib.crc32(piece, crc)
handzip(os.path.join(out, 'zeros3GiB.xlsx'), PARTS + [('xl/worksheets/sheet1.xml', compressed, crc, 3 << 30)])
handzip(os.path.join(out, 'zeros3GiBDeclaredSmall.xlsx'), PARTS + [('xl/worksheets/sheet1.xml', compressed, crc, 200)])

xlsx(os.path.join(out, 'dateFormatOnHugeValues.xlsx'), sheet(HEADER + ''.join(
    '<row r="%d"><c r="A%d" s="1"><v>%s</v></c></row>' % (i + 2, i + 2, v) for i, v in enumerate(['1e15', 'nan', 'inf', '-inf', '1e308']))))
depth = 60000
dotx(os.path.join(out, 'nested60000.dotx'), '<w:p>' + '<w:r>' * depth + '</w:r>' * depth + '</w:p>')
dotx(os.path.join(out, 'pathTraversal.dotx'), '<w:p><w:r><w:t>Geachte heer,</w:t></w:r></w:p>',
     [('../../../../../../tmp/evil47.txt', 'buiten'), ('/tmp/evil47abs.txt', 'buiten'), ('word\\..\\..\\evil47bs.txt', 'buiten'),
      ('word/../../evil47up.txt', 'buiten')])
good = os.path.join(out, 'good.xlsx')
xlsx(good, sheet(HEADER + ''.join('<row r="%d"><c r="A%d" t="inlineStr"><is><t>Adres %d</t></is></c></row>' % (i, i, i) for i in range(2, 40))))
data = open(good, 'rb').read()
open(os.path.join(out, 'truncated.xlsx'), 'wb').write(data[:len(data) // 2])
rng = random.Random(47)
for k in range(8):
    mutated = bytearray(data)
    for _ in range(12):
        mutated[rng.randrange(len(mutated))] = rng.randrange(256)
    open(os.path.join(out, 'mutated%d.xlsx' % k), 'wb').write(bytes(mutated))

# Small on disk, large when read whole: the header links "Adresnaam", the rest lies in columns no link reads, or
# takes more memory than a workbook may.
LINKED = '<row r="1"><c r="A1" t="inlineStr"><is><t>Adresnaam</t></is></c></row>'
xlsx(os.path.join(out, 'columnIV.xlsx'), sheet(LINKED + ''.join(
    '<row r="%d"><c r="IV%d"><v>1</v></c></row>' % (i, i) for i in range(2, 1048576))))
with open(os.path.join(out, 'column256.csv'), 'w', newline='') as f:
    f.write('Adresnaam\r\n')
    f.write((';' * 255 + 'x\r\n') * 500000)
xlsx(os.path.join(out, 'longNumberFormat.xlsx'), sheet(LINKED + ''.join(
    '<row r="%d"><c r="A%d" s="1"><v>1</v></c></row>' % (i, i) for i in range(2, 200002))),
     styles=STYLES.replace('d mmm yyyy', '0' * 20000))
SST = '<?xml version="1.0" encoding="UTF-8"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">%s</sst>'
xlsx(os.path.join(out, 'sharedTexts7M.xlsx'), sheet(LINKED + '<row r="2"><c r="A2" t="s"><v>6999999</v></c></row>'),
     [('xl/sharedStrings.xml', SST % ('<si><t/></si>' * 7000000))], wbrels=WBRELS_SST)
# Shared texts that cannot be read: not well-formed, nested deeper than a workbook nests.
SHARED = sheet(LINKED + '<row r="2"><c r="A2" t="s"><v>0</v></c></row>')
xlsx(os.path.join(out, 'sharedTextsNoXml.xlsx'), SHARED,
     [('xl/sharedStrings.xml', SST % '<si><t>Jansen</t></si><si><t>Smit</si>')], wbrels=WBRELS_SST)
xlsx(os.path.join(out, 'sharedTextsNested300.xlsx'), SHARED,
     [('xl/sharedStrings.xml', SST % ('<si>' + '<r>' * 300 + '</r>' * 300 + '</si>'))], wbrels=WBRELS_SST)
# Date-formatted cells that are no date, and a date past the last day a sheet shows.
xlsx(os.path.join(out, 'noDates.xlsx'), sheet('<row r="1"><c r="A1" t="inlineStr"><is><t>Tav</t></is></c></row>'
     '<row r="2"><c r="A2" s="1"><v>0x10</v></c></row><row r="3"><c r="A3" s="1"><v>1,5</v></c></row>'
     '<row r="4"><c r="A4" s="1" t="d"><v>geen datum</v></c></row>'
     '<row r="5"><c r="A5" s="1"><v>2958465.999999</v></c></row>'))
open(os.path.join(out, 'utf16.csv'), 'wb').write('Adresnaam;Plaats\r\nJansen;Delft\r\n'.encode('utf-16'))
import xlwt
wb = xlwt.Workbook()
for k in range(8):
    ws = wb.add_sheet('Blad%d' % k)
    ws.write(0, 0, 'Adresnaam')
    ws.write(65535, 255, 'x')
wb.save(os.path.join(out, 'fullSheets.xls'))

# Workbooks saved with a password, laid out as a spreadsheet program stores them. The newer kind keeps the package
# encrypted in a compound file (the streams EncryptionInfo and EncryptedPackage) instead of a zip; the older kind
# begins its workbook stream, right after the BOF, with a FILEPASS record.
def compound_file(path, streams):
    sector, end, free, fat_mark = 512, 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFD
    data, fat, starts = b'', [fat_mark, end], []
    for name, content in streams:
        content += bytes(-len(content) % sector)
        first = len(fat)
        count = len(content) // sector
        fat += [first + i + 1 for i in range(count - 1)] + [end]
        starts.append(first)
        data += content
    fat += [free] * (sector // 4 - len(fat))
    def entry(name, kind, start, size, child=free, right=free):
        n = name.encode('utf-16-le') + b'\0\0'
        return (n + bytes(64 - len(n)) + struct.pack('<HBB', len(n), kind, 1) + struct.pack('<III', free, right, child)
                + bytes(16) + struct.pack('<I', 0) + bytes(16) + struct.pack('<III', start, size, 0))
    directory = entry('Root Entry', 5, end, 0, child=1)
    for i, (name, content) in enumerate(streams):
        directory += entry(name, 2, starts[i], len(content), right=i + 2 if i + 1 < len(streams) else free)
    directory += bytes(sector - len(directory))
    header = (b'\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1' + bytes(16) + struct.pack('<HHHHH', 0x3E, 3, 0xFFFE, 9, 6) + bytes(6)
              + struct.pack('<IIIIIIIII', 0, 1, 1, 0, 4096, end, 0, end, 0) + struct.pack('<I', 0)
              + struct.pack('<I', free) * 108)
    open(path, 'wb').write(header + struct.pack('<%dI' % (sector // 4), *fat) + directory + data)
compound_file(os.path.join(out, 'protected.xlsx'), [('EncryptionInfo', struct.pack('<HHI', 4, 4, 0x40) + bytes(5000)),
                                                    ('EncryptedPackage', struct.pack('<Q', 9000) + bytes(random.Random(7).randrange(256) for _ in range(9000)))])
wb = xlwt.Workbook()
wb.add_sheet('Blad1').write(0, 0, 'Adresnaam')
biff = bytearray(wb.get_biff_data())
filepass = struct.pack('<HHHHH', 0x002F, 6, 0, 0x1234, 0x5678)
first = 4 + struct.unpack_from('<H', biff, 2)[0]
at = first
while at + 4 <= len(biff):
    kind, size = struct.unpack_from('<HH', biff, at)
    if kind == 0x0085:
        struct.pack_into('<I', biff, at + 4, struct.unpack_from('<I', biff, at + 4)[0] + len(filepass))
    if kind == 0x000A:
        break
    at += 4 + size
import xlwt.CompoundDoc
xlwt.CompoundDoc.XlsDoc().save(os.path.join(out, 'protected.xls'), bytes(biff[:first]) + filepass + bytes(biff[first:]))
