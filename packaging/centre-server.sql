-- The roles of a tutoring centre's PostgreSQL server for the Corvanta programs.
--
-- Run once by the server's administrator, connected to the centre's database:
--
--     createdb corvanta
--     psql -d corvanta -f /usr/share/corvanta/centre-server.sql
--
-- then create the schema as the database's owner (the role that ran this):
--
--     corvanta-diagnostic --check-server     (server/conninfo naming the owner)
--
-- The program creates and upgrades its own tables (schema_version records
-- the version); each upgrade grants the two group roles below what they may
-- do. Running this script again changes nothing.
--
-- corvanta_computers  the students' computers: they insert results, practice
--                     attempts and clearings, and read the schema's and the
--                     question bank's versions. They cannot read any result,
--                     so a student's computer never reads another student's.
-- corvanta_tutors     the tutors' computers: they may also read and delete
--                     results.
--
-- One login role of each kind is made here, without a password. Give each a
-- password (\password corvanta_computer) and keep it on the computers in
-- ~/.pgpass (or the file PGPASSFILE names), never in the program's settings.

\set ON_ERROR_STOP on

DO $$
BEGIN
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'corvanta_computers') THEN
        CREATE ROLE corvanta_computers NOLOGIN;
    END IF;
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'corvanta_tutors') THEN
        CREATE ROLE corvanta_tutors NOLOGIN;
    END IF;
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'corvanta_computer') THEN
        CREATE ROLE corvanta_computer LOGIN IN ROLE corvanta_computers;
    END IF;
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'corvanta_tutor') THEN
        CREATE ROLE corvanta_tutor LOGIN IN ROLE corvanta_tutors;
    END IF;
    -- Only the roles of the centre reach its database, and none of them
    -- creates tables in it.
    EXECUTE format('REVOKE ALL ON DATABASE %I FROM PUBLIC', current_database());
    EXECUTE format('GRANT CONNECT ON DATABASE %I TO corvanta_computers, corvanta_tutors',
        current_database());
END $$;

REVOKE CREATE ON SCHEMA public FROM PUBLIC;
GRANT USAGE ON SCHEMA public TO corvanta_computers, corvanta_tutors;
