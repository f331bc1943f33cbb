#!/usr/bin/python3
"""Writes the vCard fixtures of the contacts tests with python3-vobject.

full <file>   one card that fills every field of a contact
tree <dir>    a folder tree: three contacts and a group card, two below, one below those
"""
import os
import sys

import vobject


def card(fn, family, given, additional='', prefix='', org=None, title=None, emails=(), tels=(), adrs=(),
         categories=None):
    c = vobject.vCard()
    c.add('uid').value = fn.lower().replace(' ', '-')
    c.add('fn').value = fn
    c.add('n').value = vobject.vcard.Name(family=family, given=given, additional=additional, prefix=prefix)
    if org:
        c.add('org').value = org
    if title:
        c.add('title').value = title
    for value, types in emails:
        e = c.add('email')
        e.value = value
        e.type_paramlist = list(types)
    for value, types in tels:
        t = c.add('tel')
        t.value = value
        t.type_paramlist = list(types)
    for street, code, city, types in adrs:
        a = c.add('adr')
        a.value = vobject.vcard.Address(street=street, code=code, city=city, country='Nederland')
        a.type_paramlist = list(types)
    if categories:
        c.add('categories').value = categories
    return c.serialize()


def group(fn, members):
    c = vobject.vCard()
    c.add('uid').value = 'groep-' + fn.lower()
    c.add('fn').value = fn
    c.add('n').value = vobject.vcard.Name(family=fn)
    c.add('x-addressbookserver-kind').value = 'group'
    for m in members:
        c.add('x-addressbookserver-member').value = 'urn:uuid:' + m
    return c.serialize()


def full():
    return card('Jan de Vries', 'Vries', 'Jan', additional='de', prefix='Dhr.',
                org=['Bakkerij De Vries B.V.', 'Verkoop'], title='Eigenaar',
                emails=[('jan.devries@example.nl', ['INTERNET']), ('jan@bakkerijdevries.nl', ['INTERNET', 'PREF'])],
                tels=[('0343-412345', ['WORK', 'VOICE']), ('0343-419999', ['WORK', 'FAX']),
                      ('06-12345678', ['CELL']), ('0343-411111', ['HOME', 'VOICE'])],
                adrs=[('Dorpsstraat 12', '3941 JK', 'Doorn', ['WORK']),
                      ('Lindelaan 27', '3941 AB', 'Doorn', ['HOME']),
                      ('Postbus 15', '3940 AA', 'Doorn', ['POSTAL'])],
                categories=['Klanten', 'Bakkers'])


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8', newline='') as f:
        f.write(text)


def tree(root):
    a = card('Anna Bakker', 'Bakker', 'Anna', emails=[('anna@bakker.nl', ['INTERNET'])])
    b = card('Bram de Boer', 'Boer', 'Bram', additional='de', emails=[('bram@deboer.nl', ['INTERNET'])])
    c = card('Carla Smit', 'Smit', 'Carla', org=['Smit Advies'], emails=[('carla@smitadvies.nl', ['INTERNET'])])
    d = card('Dirk Jansen', 'Jansen', 'Dirk', emails=[('dirk@jansen.nl', ['INTERNET'])])
    write(os.path.join(root, '01-team.vcf'), a + group('Team', ['anna', 'bram']) + b)
    write(os.path.join(root, '02-klant.vcf'), c)
    write(os.path.join(root, 'Werk', 'a.vcf'), d)
    write(os.path.join(root, 'Werk', 'leesmij.txt'), 'geen kaart')


if __name__ == '__main__':
    if sys.argv[1] == 'full':
        write(sys.argv[2], full())
    elif sys.argv[1] == 'tree':
        tree(sys.argv[2])
    else:
        sys.exit('unknown fixture ' + sys.argv[1])
