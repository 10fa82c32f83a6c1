-- lirn-backend's stand-in for what a Supabase project provides around Lirn's tables: the role
-- "authenticated", auth.uid(), and the sign-in records (accounts, sessions, refresh tokens and
-- PKCE codes). Applied at every start, before schema.sql and supabase-policies.sql; safe to
-- run again. Only lirn-backend's own connection reads the auth tables: the role that REST
-- requests run as has no rights on them.

do $$
begin
    if not exists (select from pg_roles where rolname = 'authenticated') then
        create role authenticated nologin noinherit;
    end if;
end
$$;

create schema if not exists auth;
revoke all on schema auth from public;
grant usage on schema auth to authenticated;

-- The user id of the request's verified token, as Supabase defines it.
create or replace function auth.uid() returns uuid
language sql stable as $$
    select coalesce(nullif(current_setting('request.jwt.claim.sub', true), ''),
                    nullif(current_setting('request.jwt.claims', true), '')::jsonb ->> 'sub')::uuid
$$;
revoke all on function auth.uid() from public;
grant execute on function auth.uid() to authenticated;

create table if not exists auth.users (
    id uuid primary key,
    email text not null unique,
    -- "pbkdf2-sha256$<iterations>$<salt>$<key>", never the password itself
    password_hash text not null,
    created_at timestamptz not null default now(),
    last_sign_in_at timestamptz
);

create table if not exists auth.sessions (
    id uuid primary key,
    user_id uuid not null references auth.users (id) on delete cascade,
    created_at timestamptz not null default now()
);

-- Refresh tokens are stored as SHA-256 hashes; a used one stays (revoked) so that its reuse
-- can be recognised.
create table if not exists auth.refresh_tokens (
    token_hash text primary key,
    session_id uuid not null references auth.sessions (id) on delete cascade,
    created_at timestamptz not null default now(),
    revoked_at timestamptz
);
create index if not exists refresh_tokens_session on auth.refresh_tokens (session_id);

-- PKCE codes: stored as SHA-256 hashes, single use, bound to their S256 challenge.
create table if not exists auth.flow_states (
    code_hash text primary key,
    user_id uuid not null references auth.users (id) on delete cascade,
    code_challenge text not null,
    created_at timestamptz not null default now(),
    used_at timestamptz
);
create index if not exists flow_states_created_at on auth.flow_states (created_at);
