-- The empty address book from which every new one is copied, at the schema version the program brings.
-- Each statement ends with a semicolon at the end of its line. Column types are declared as the program
-- writes them itself, because it reads them back; text columns compare without regard to case.

CREATE TABLE tblAdres(
    AdresID INT PRIMARY KEY,
    Adresnaam nvarchar(100) NULL COLLATE NOCASE,
    Voornaam nvarchar(50) NULL COLLATE NOCASE,
    Tussenvoegsel nvarchar(50) NULL COLLATE NOCASE,
    Achternaam nvarchar(50) NULL COLLATE NOCASE,
    Voorletters nvarchar(20) NULL COLLATE NOCASE,
    Titel nvarchar(30) NULL COLLATE NOCASE,
    Geslacht nvarchar(10) NULL COLLATE NOCASE,
    Contactpersoon nvarchar(100) NULL COLLATE NOCASE,
    Bedrijf nvarchar(5) NULL COLLATE NOCASE,
    PersoonID INT NULL,
    Postadres nvarchar(100) NULL COLLATE NOCASE,
    Postcode nvarchar(15) NULL COLLATE NOCASE,
    Plaats nvarchar(50) NULL COLLATE NOCASE,
    Land nvarchar(50) NULL COLLATE NOCASE,
    Bezoekadres nvarchar(100) NULL COLLATE NOCASE,
    BezoekPostcode nvarchar(15) NULL COLLATE NOCASE,
    BezoekPlaats nvarchar(50) NULL COLLATE NOCASE,
    Bezoekland nvarchar(50) NULL COLLATE NOCASE,
    Factuuradres nvarchar(100) NULL COLLATE NOCASE,
    Factuurpostcode nvarchar(15) NULL COLLATE NOCASE,
    Factuurplaats nvarchar(50) NULL COLLATE NOCASE,
    Factuurland nvarchar(50) NULL COLLATE NOCASE,
    Afleveradres nvarchar(100) NULL COLLATE NOCASE,
    Afleverpostcode nvarchar(15) NULL COLLATE NOCASE,
    Afleverplaats nvarchar(50) NULL COLLATE NOCASE,
    Afleverland nvarchar(50) NULL COLLATE NOCASE,
    Telefoon1 nvarchar(30) NULL COLLATE NOCASE,
    Telefoon2 nvarchar(30) NULL COLLATE NOCASE,
    Fax nvarchar(30) NULL COLLATE NOCASE,
    GSM nvarchar(30) NULL COLLATE NOCASE,
    Email nvarchar(100) NULL COLLATE NOCASE,
    Webadres nvarchar(100) NULL COLLATE NOCASE,
    InternNummer nvarchar(50) NULL COLLATE NOCASE,
    Invoerdatum DATETIME NULL,
    DatumWijziging DATETIME NULL,
    Aanhef nvarchar(255) NULL COLLATE NOCASE,
    Tav nvarchar(255) NULL COLLATE NOCASE,
    Geboortedatum DateTime NULL,
    GeboortedatumEntryID nvarchar(255) NULL COLLATE NOCASE,
    Memo NTEXT NULL COLLATE NOCASE,
    Status nvarchar(50) NULL COLLATE NOCASE
);
CREATE INDEX AdresnaamIndex ON tblAdres (Adresnaam);
CREATE INDEX AchternaamIndex ON tblAdres (Achternaam);
CREATE INDEX EmailIndex ON tblAdres (Email);
CREATE INDEX InternNummerIndex ON tblAdres (InternNummer, AdresID);

CREATE TABLE tblPersoon(
    PersoonID INT PRIMARY KEY,
    Nummer INT NULL,
    Adresnaam nvarchar(100) NULL COLLATE NOCASE,
    Voornaam nvarchar(50) NULL COLLATE NOCASE,
    Tussenvoegsel nvarchar(50) NULL COLLATE NOCASE,
    Achternaam nvarchar(50) NULL COLLATE NOCASE,
    Voorletters nvarchar(20) NULL COLLATE NOCASE,
    Titel nvarchar(30) NULL COLLATE NOCASE,
    Geslacht nvarchar(10) NULL COLLATE NOCASE,
    Afdeling nvarchar(50) NULL COLLATE NOCASE,
    Functie nvarchar(50) NULL COLLATE NOCASE,
    Telefoon1 nvarchar(30) NULL COLLATE NOCASE,
    Telefoon2 nvarchar(30) NULL COLLATE NOCASE,
    Fax nvarchar(30) NULL COLLATE NOCASE,
    Email nvarchar(100) NULL COLLATE NOCASE,
    Webadres nvarchar(100) NULL COLLATE NOCASE,
    GSM nvarchar(20) NULL COLLATE NOCASE,
    Geboortedatum DateTime NULL,
    GeboortedatumEntryID nvarchar(255) NULL COLLATE NOCASE,
    Adres nvarchar(100) NULL COLLATE NOCASE,
    Postcode nvarchar(15) NULL COLLATE NOCASE,
    Plaats nvarchar(50) NULL COLLATE NOCASE,
    Land nvarchar(25) NULL COLLATE NOCASE,
    Status nvarchar(50) NULL COLLATE NOCASE
);
CREATE INDEX PersoonNummerIndex ON tblPersoon (Nummer);
CREATE INDEX PersoonEmailIndex ON tblPersoon (Email);

CREATE TABLE tblContact(
    ContactID INT PRIMARY KEY,
    AdresID INT NULL,
    Datum DATETIME NULL,
    Contact NTEXT NULL COLLATE NOCASE,
    Status nvarchar(50) NULL COLLATE NOCASE,
    FOREIGN KEY (AdresID) REFERENCES tblAdres (AdresID) ON UPDATE CASCADE ON DELETE CASCADE
);
CREATE INDEX ContactAdresIndex ON tblContact (AdresID);

CREATE TABLE tblBijzondereDagen(
    DagID INTEGER PRIMARY KEY AUTOINCREMENT,
    BijzondereDagenID INT NULL,
    AdresID INT NULL,
    DatumAgendapunt DATETIME NULL,
    Starttijd DATETIME NULL,
    Eindtijd DATETIME NULL,
    Einddatum DATETIME NULL,
    Omschrijving nvarchar(255) NULL COLLATE NOCASE,
    Herinneren BIT NULL,
    Herinnerdatum DATETIME NULL,
    YearlyEvent BIT NULL,
    EntryID nvarchar(255) NULL COLLATE NOCASE,
    Jaar INT NULL,
    Dag INT NULL,
    Week INT NULL,
    MaandNummer LONG NULL,
    Status nvarchar(50) NULL COLLATE NOCASE
);
CREATE INDEX HerinneringIndex ON tblBijzondereDagen (Herinneren, Herinnerdatum, BijzondereDagenID);
CREATE INDEX ActieAdresIndex ON tblBijzondereDagen (AdresID);
CREATE INDEX ActieDatumIndex ON tblBijzondereDagen (DatumAgendapunt);
CREATE INDEX ActieIDIndex ON tblBijzondereDagen (BijzondereDagenID);

CREATE TABLE tblDocumentatieMap(
    DocumentatiemapID INTEGER PRIMARY KEY AUTOINCREMENT,
    AdresID INT NULL,
    Onderwerp nvarchar(255) NULL COLLATE NOCASE,
    LaatsteDocumentnummer INT NULL
);
CREATE INDEX DocumentatieMapAdresIndex ON tblDocumentatieMap (AdresID);

CREATE TABLE tblDocumenten(
    DocumentID INTEGER PRIMARY KEY AUTOINCREMENT,
    DocumentatiemapID INT NULL,
    Documentnaam nvarchar(255) NULL COLLATE NOCASE,
    Documentnummer nvarchar(50) NULL COLLATE NOCASE,
    Documentdatum DATETIME NULL
);
CREATE INDEX DocumentMapIndex ON tblDocumenten (DocumentatiemapID);

CREATE TABLE tblAanhef(
    ID_Aanhef INTEGER PRIMARY KEY AUTOINCREMENT,
    Aanhef nvarchar(10) NULL COLLATE NOCASE UNIQUE,
    Waarde nvarchar(50) NULL COLLATE NOCASE,
    Aanheftekst nvarchar(255) NULL COLLATE NOCASE
);

CREATE TABLE tblExtraVelden(
    ExtraVeldNaam nvarchar(64) NULL COLLATE NOCASE,
    Veldtype nvarchar(20) NULL COLLATE NOCASE
);

CREATE TABLE tblGebruiker(
    GebruikerID INTEGER PRIMARY KEY AUTOINCREMENT,
    Gebruikersnaam nvarchar(50) NULL COLLATE NOCASE,
    Wachtwoord nvarchar(255) NULL COLLATE NOCASE,
    Admin BIT NULL,
    Toevoegen BIT NULL,
    Bewerken BIT NULL,
    Verwijderen BIT NULL
);

CREATE TABLE tblSystem(
    Item nvarchar(50) NOT NULL COLLATE NOCASE PRIMARY KEY,
    Waarde NTEXT NULL COLLATE NOCASE
);

CREATE TABLE tblTekst(
    ID_Taal INT PRIMARY KEY,
    Standaard nvarchar(255) NULL COLLATE NOCASE,
    NL NTEXT NULL COLLATE NOCASE,
    DLD nvarchar(255) NULL COLLATE NOCASE,
    ENG nvarchar(255) NULL COLLATE NOCASE
);

CREATE TABLE tblSelecties(
    SelectieID INT PRIMARY KEY,
    Selectie nvarchar(255) COLLATE NOCASE,
    lvSelecties NTEXT NULL COLLATE NOCASE,
    lvSelectiesUser NTEXT NULL COLLATE NOCASE
);

CREATE TABLE tblVeldindeling(
    VeldindelingID INTEGER PRIMARY KEY AUTOINCREMENT,
    Computernaam nvarchar(255) NULL COLLATE NOCASE,
    VeldindelingAdresboek NTEXT NULL COLLATE NOCASE,
    VeldindelingHoofdvenster NTEXT NULL COLLATE NOCASE
);

CREATE TABLE tblWachtrij(
    Gebruiker nvarchar(50) NULL COLLATE NOCASE,
    Onderwerp nvarchar(255) NULL COLLATE NOCASE
);

-- Calendar work that could not reach the calendar server yet, carried out in order once it answers again.
CREATE TABLE tblAgendaWachtrij(
    WachtrijID INTEGER PRIMARY KEY AUTOINCREMENT,
    EntryID nvarchar(255) NOT NULL COLLATE NOCASE,
    Bewerking nvarchar(20) NOT NULL COLLATE NOCASE,
    Ontvanger nvarchar(255) NULL COLLATE NOCASE,
    Startmoment DATETIME NULL,
    Eindmoment DATETIME NULL,
    HeleDag BIT NULL,
    Herinneren BIT NULL,
    Jaarlijks BIT NULL,
    MinutenVooraf INT NULL,
    Omschrijving NTEXT NULL COLLATE NOCASE,
    Locatie nvarchar(255) NULL COLLATE NOCASE,
    Aangemaakt DATETIME NULL,
    BezigDoor nvarchar(255) NULL COLLATE NOCASE,
    BezigSinds DATETIME NULL,
    Reden NTEXT NULL COLLATE NOCASE,
    -- A write's appointment as it was written before: what tells the calendar's changes in an item without a record.
    VorigeStartmoment DATETIME NULL,
    VorigeEindmoment DATETIME NULL,
    VorigeHeleDag BIT NULL,
    VorigeHerinneren BIT NULL,
    VorigeJaarlijks BIT NULL,
    VorigeOmschrijving NTEXT NULL COLLATE NOCASE,
    VorigeLocatie nvarchar(255) NULL COLLATE NOCASE
);

-- A mailing that has not yet reached every recipient: its message, and where each recipient stands, written as the
-- server answers, so that a closed window or a program that stopped halfway never sends twice.
CREATE TABLE tblMailing(
    MailingID INTEGER PRIMARY KEY AUTOINCREMENT,
    Status nvarchar(20) NOT NULL COLLATE NOCASE,
    Gestart DATETIME NULL,
    Bijgewerkt DATETIME NULL,
    Computernaam nvarchar(255) NULL COLLATE NOCASE,
    Gebruikersmap NTEXT NULL COLLATE NOCASE,
    Afzender nvarchar(255) NULL COLLATE NOCASE,
    Onderwerp NTEXT NULL COLLATE NOCASE,
    Tekst NTEXT NULL COLLATE NOCASE,
    Bijlagen NTEXT NULL COLLATE NOCASE,
    BijlagenKenmerk nvarchar(64) NULL COLLATE NOCASE,
    Aan NTEXT NULL COLLATE NOCASE,
    AanNaam NTEXT NULL COLLATE NOCASE,
    Cc NTEXT NULL COLLATE NOCASE,
    CcNaam NTEXT NULL COLLATE NOCASE,
    Bcc NTEXT NULL COLLATE NOCASE,
    Werkplek INT NULL,
    Gebruiker nvarchar(255) NULL COLLATE NOCASE,
    BezigSinds DATETIME NULL
);

CREATE TABLE tblMailingOntvanger(
    OntvangerID INTEGER PRIMARY KEY,
    MailingID INT NOT NULL,
    Mailbox nvarchar(255) NOT NULL COLLATE NOCASE,
    Adres nvarchar(255) NULL COLLATE NOCASE,
    Stand INT NOT NULL,
    Antwoord nvarchar(255) NULL COLLATE NOCASE,
    UNIQUE (MailingID, Mailbox),
    FOREIGN KEY (MailingID) REFERENCES tblMailing (MailingID) ON DELETE CASCADE
);

CREATE TABLE tblEtiketFormaat(
    Id INT PRIMARY KEY,
    Naam nvarchar(100) NOT NULL COLLATE NOCASE,
    Doorlopend BIT NULL,
    Topmarge FLOAT NULL,
    Linkermarge FLOAT NULL,
    HorizontaleRuimte FLOAT NULL,
    VerticaleRuimte FLOAT NULL,
    Hoogte FLOAT NULL,
    Breedte FLOAT NULL,
    Aantal_Kolommen INT NULL,
    Aantal_Rijen INT NULL,
    Status nvarchar(50) NULL COLLATE NOCASE
);

-- The last record number each workstation gave in each table: a key is never given twice, also after a delete.
CREATE TABLE tblNummering(
    Tabel nvarchar(64) NOT NULL COLLATE NOCASE,
    Werkplek INT NOT NULL,
    Teller INT NOT NULL,
    PRIMARY KEY (Tabel, Werkplek)
);

-- The rows deleted from the numbered tables, whoever deleted them: a save of a row deleted meanwhile is refused.
CREATE TABLE tblVerwijderd(
    VerwijderdID INTEGER PRIMARY KEY AUTOINCREMENT,
    Tabel nvarchar(64) NOT NULL COLLATE NOCASE,
    Sleutel INT NOT NULL
);
CREATE INDEX VerwijderdSleutelIndex ON tblVerwijderd (Tabel, Sleutel);
CREATE TRIGGER trgVerwijderd_tblAdres AFTER DELETE ON tblAdres WHEN OLD.AdresID IS NOT NULL BEGIN INSERT INTO tblVerwijderd(Tabel,Sleutel) VALUES('tblAdres',OLD.AdresID); END;
CREATE TRIGGER trgVerwijderd_tblPersoon AFTER DELETE ON tblPersoon WHEN OLD.PersoonID IS NOT NULL BEGIN INSERT INTO tblVerwijderd(Tabel,Sleutel) VALUES('tblPersoon',OLD.PersoonID); END;
CREATE TRIGGER trgVerwijderd_tblContact AFTER DELETE ON tblContact WHEN OLD.ContactID IS NOT NULL BEGIN INSERT INTO tblVerwijderd(Tabel,Sleutel) VALUES('tblContact',OLD.ContactID); END;
CREATE TRIGGER trgVerwijderd_tblBijzondereDagen AFTER DELETE ON tblBijzondereDagen WHEN OLD.BijzondereDagenID IS NOT NULL BEGIN INSERT INTO tblVerwijderd(Tabel,Sleutel) VALUES('tblBijzondereDagen',OLD.BijzondereDagenID); END;
CREATE TRIGGER trgVerwijderd_tblSelecties AFTER DELETE ON tblSelecties WHEN OLD.SelectieID IS NOT NULL BEGIN INSERT INTO tblVerwijderd(Tabel,Sleutel) VALUES('tblSelecties',OLD.SelectieID); END;
CREATE TRIGGER trgVerwijderd_tblEtiketFormaat AFTER DELETE ON tblEtiketFormaat WHEN OLD.Id IS NOT NULL BEGIN INSERT INTO tblVerwijderd(Tabel,Sleutel) VALUES('tblEtiketFormaat',OLD.Id); END;

CREATE TABLE tblSoortDagen(
    Id INT PRIMARY KEY,
    Soortdag nvarchar(50) NULL COLLATE NOCASE
);

-- Settings shared by all workstations. The upgrade compares VERSION with the schema it brings; the build writes it.
INSERT INTO tblSystem (Item,Waarde) VALUES ('VERSION','@QUORVEL_SCHEMA_VERSION_STORED@');
INSERT INTO tblSystem (Item,Waarde) VALUES ('LAND','Nederland');
INSERT INTO tblSystem (Item,Waarde) VALUES ('GEBRUIK','PRIVE');
INSERT INTO tblSystem (Item,Waarde) VALUES ('Talen','NL,DLD,ENG');
INSERT INTO tblSystem (Item,Waarde) VALUES ('Etiketindeling',NULL);
INSERT INTO tblSystem (Item,Waarde) VALUES ('SYNCOUTLOOK',NULL);
INSERT INTO tblSystem (Item,Waarde) VALUES ('OUTLOOKMELDINGVOORAF','1');
INSERT INTO tblSystem (Item,Waarde) VALUES ('RecipientOutlook',NULL);
INSERT INTO tblSystem (Item,Waarde) VALUES ('BackgroundColor1',NULL);
INSERT INTO tblSystem (Item,Waarde) VALUES ('BackgroundColor2',NULL);

-- The built-in administrator. The generator stores the hash of the default (empty) password.
INSERT INTO tblGebruiker (Gebruikersnaam,Wachtwoord,Admin,Toevoegen,Bewerken,Verwijderen) VALUES ('Admin',NULL,-1,-1,-1,-1);

-- Salutation codes with the prefix used on labels and the opening of a letter.
INSERT INTO tblAanhef (Aanhef,Waarde,Aanheftekst) VALUES ('M','De heer','Geachte heer');
INSERT INTO tblAanhef (Aanhef,Waarde,Aanheftekst) VALUES ('V','Mevrouw','Geachte mevrouw');
INSERT INTO tblAanhef (Aanhef,Waarde,Aanheftekst) VALUES ('F','Familie','Geachte familie');
INSERT INTO tblAanhef (Aanhef,Waarde,Aanheftekst) VALUES ('MV','De heer/mevrouw','Geachte heer/mevrouw');
INSERT INTO tblAanhef (Aanhef,Waarde,Aanheftekst) VALUES ('H','Heren','Geachte heren');
INSERT INTO tblAanhef (Aanhef,Waarde,Aanheftekst) VALUES ('A','Aan','Geachte relatie');

-- Label sheets and envelopes, in centimetres. An envelope is one label on its own page: the address block.
INSERT INTO tblEtiketFormaat (Id,Naam,Doorlopend,Topmarge,Linkermarge,HorizontaleRuimte,VerticaleRuimte,Hoogte,Breedte,Aantal_Kolommen,Aantal_Rijen) VALUES (100000001,'Adresetiket A4 3x7 (63,5 x 38,1 mm)',0,1.51,0.72,0.25,0,3.81,6.35,3,7);
INSERT INTO tblEtiketFormaat (Id,Naam,Doorlopend,Topmarge,Linkermarge,HorizontaleRuimte,VerticaleRuimte,Hoogte,Breedte,Aantal_Kolommen,Aantal_Rijen) VALUES (100000002,'Adresetiket A4 3x8 (63,5 x 33,9 mm)',0,1.29,0.72,0.25,0,3.39,6.35,3,8);
INSERT INTO tblEtiketFormaat (Id,Naam,Doorlopend,Topmarge,Linkermarge,HorizontaleRuimte,VerticaleRuimte,Hoogte,Breedte,Aantal_Kolommen,Aantal_Rijen) VALUES (100000003,'Adresetiket A4 2x7 (99,1 x 38,1 mm)',0,1.51,0.47,0.25,0,3.81,9.91,2,7);
INSERT INTO tblEtiketFormaat (Id,Naam,Doorlopend,Topmarge,Linkermarge,HorizontaleRuimte,VerticaleRuimte,Hoogte,Breedte,Aantal_Kolommen,Aantal_Rijen) VALUES (100000004,'Adresetiket A4 3x8 (70 x 37 mm)',0,0.05,0,0,0,3.7,7,3,8);
INSERT INTO tblEtiketFormaat (Id,Naam,Doorlopend,Topmarge,Linkermarge,HorizontaleRuimte,VerticaleRuimte,Hoogte,Breedte,Aantal_Kolommen,Aantal_Rijen) VALUES (100000005,'Envelop C5 (229 x 162 mm)',0,8,12,0,0,4,9.5,1,1);
INSERT INTO tblEtiketFormaat (Id,Naam,Doorlopend,Topmarge,Linkermarge,HorizontaleRuimte,VerticaleRuimte,Hoogte,Breedte,Aantal_Kolommen,Aantal_Rijen) VALUES (100000006,'Envelop DL (220 x 110 mm)',0,5.5,11,0,0,4,9,1,1);

INSERT INTO tblSoortDagen (Id,Soortdag) VALUES (1,'Afspraak');
INSERT INTO tblSoortDagen (Id,Soortdag) VALUES (2,'Taak');
INSERT INTO tblSoortDagen (Id,Soortdag) VALUES (3,'Verjaardag');
INSERT INTO tblSoortDagen (Id,Soortdag) VALUES (4,'Vakantie');

-- Translations of the texts the windows show first. Texts the program meets later are added from 10000 up.
INSERT INTO tblTekst (ID_Taal,Standaard,NL,DLD,ENG) VALUES (1,'Adresnaam','Adresnaam','Name','Name');
INSERT INTO tblTekst (ID_Taal,Standaard,NL,DLD,ENG) VALUES (2,'Voornaam','Voornaam','Vorname','First name');
INSERT INTO tblTekst (ID_Taal,Standaard,NL,DLD,ENG) VALUES (3,'Tussenvoegsel','Tussenvoegsel','Namenszusatz','Middle name');
INSERT INTO tblTekst (ID_Taal,Standaard,NL,DLD,ENG) VALUES (4,'Achternaam','Achternaam','Nachname','Last name');
INSERT INTO tblTekst (ID_Taal,Standaard,NL,DLD,ENG) VALUES (5,'Voorletters','Voorletters','Initialen','Initials');
INSERT INTO tblTekst (ID_Taal,Standaard,NL,DLD,ENG) VALUES (6,'Titel','Titel','Titel','Title');
INSERT INTO tblTekst (ID_Taal,Standaard,NL,DLD,ENG) VALUES (7,'Postadres','Postadres','Postanschrift','Postal address');
INSERT INTO tblTekst (ID_Taal,Standaard,NL,DLD,ENG) VALUES (8,'Postcode','Postcode','Postleitzahl','Postal code');
INSERT INTO tblTekst (ID_Taal,Standaard,NL,DLD,ENG) VALUES (9,'Plaats','Plaats','Ort','City');
INSERT INTO tblTekst (ID_Taal,Standaard,NL,DLD,ENG) VALUES (10,'Land','Land','Land','Country');
INSERT INTO tblTekst (ID_Taal,Standaard,NL,DLD,ENG) VALUES (11,'Telefoon1','Telefoon 1','Telefon 1','Phone 1');
INSERT INTO tblTekst (ID_Taal,Standaard,NL,DLD,ENG) VALUES (12,'Telefoon2','Telefoon 2','Telefon 2','Phone 2');
INSERT INTO tblTekst (ID_Taal,Standaard,NL,DLD,ENG) VALUES (13,'Fax','Fax','Fax','Fax');
INSERT INTO tblTekst (ID_Taal,Standaard,NL,DLD,ENG) VALUES (14,'GSM','Mobiel','Handy','Mobile');
INSERT INTO tblTekst (ID_Taal,Standaard,NL,DLD,ENG) VALUES (15,'Email','E-mail','E-Mail','E-mail');
INSERT INTO tblTekst (ID_Taal,Standaard,NL,DLD,ENG) VALUES (16,'Webadres','Webadres','Webseite','Website');
INSERT INTO tblTekst (ID_Taal,Standaard,NL,DLD,ENG) VALUES (17,'Bedrijf','Bedrijf','Firma','Company');
INSERT INTO tblTekst (ID_Taal,Standaard,NL,DLD,ENG) VALUES (18,'Contactpersoon','Contactpersoon','Ansprechpartner','Contact person');
INSERT INTO tblTekst (ID_Taal,Standaard,NL,DLD,ENG) VALUES (19,'Memo','Memo','Notiz','Notes');
INSERT INTO tblTekst (ID_Taal,Standaard,NL,DLD,ENG) VALUES (20,'Melding','Melding','Meldung','Message');
INSERT INTO tblTekst (ID_Taal,Standaard,NL,DLD,ENG) VALUES (21,'Opslaan','Opslaan','Speichern','Save');
INSERT INTO tblTekst (ID_Taal,Standaard,NL,DLD,ENG) VALUES (22,'Annuleren','Annuleren','Abbrechen','Cancel');
INSERT INTO tblTekst (ID_Taal,Standaard,NL,DLD,ENG) VALUES (23,'Verwijderen','Verwijderen','Löschen','Delete');
INSERT INTO tblTekst (ID_Taal,Standaard,NL,DLD,ENG) VALUES (24,'Nieuw','Nieuw','Neu','New');
INSERT INTO tblTekst (ID_Taal,Standaard,NL,DLD,ENG) VALUES (25,'Sluiten','Sluiten','Schließen','Close');
INSERT INTO tblTekst (ID_Taal,Standaard,NL,DLD,ENG) VALUES (26,'Zoeken','Zoeken','Suchen','Search');
INSERT INTO tblTekst (ID_Taal,Standaard,NL,DLD,ENG) VALUES (27,'Inloggen','Inloggen','Anmelden','Log in');
INSERT INTO tblTekst (ID_Taal,Standaard,NL,DLD,ENG) VALUES (28,'Inlognaam','Inlognaam','Benutzername','User name');
INSERT INTO tblTekst (ID_Taal,Standaard,NL,DLD,ENG) VALUES (29,'Wachtwoord','Wachtwoord','Passwort','Password');
INSERT INTO tblTekst (ID_Taal,Standaard,NL,DLD,ENG) VALUES (30,'Etiketten','Etiketten','Etiketten','Labels');
INSERT INTO tblTekst (ID_Taal,Standaard,NL,DLD,ENG) VALUES (31,'Selecties','Selecties','Auswahlen','Selections');
INSERT INTO tblTekst (ID_Taal,Standaard,NL,DLD,ENG) VALUES (32,'Acties','Acties','Aktionen','Actions');
INSERT INTO tblTekst (ID_Taal,Standaard,NL,DLD,ENG) VALUES (33,'Geboortedatum','Geboortedatum','Geburtsdatum','Date of birth');
INSERT INTO tblTekst (ID_Taal,Standaard,NL,DLD,ENG) VALUES (34,'Aanhef','Aanhef','Anrede','Salutation');
INSERT INTO tblTekst (ID_Taal,Standaard,NL,DLD,ENG) VALUES (35,'Ja','Ja','Ja','Yes');
INSERT INTO tblTekst (ID_Taal,Standaard,NL,DLD,ENG) VALUES (36,'Nee','Nee','Nein','No');
