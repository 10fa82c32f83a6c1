-- Lirn's sync tables: the seven record tables the app pushes to and pulls from, with the
-- indexes and triggers the sync relies on. Plain PostgreSQL; safe to run again (it creates
-- only what is missing and replaces the trigger functions).
--
-- For a Supabase project run this file first, then supabase-policies.sql (row-level
-- security), both in the project's SQL editor. lirn-backend applies both itself.
--
-- Every table carries the app's columns, the owner's user_id and server_updated_at, which the
-- database sets on every insert and update so that a pull can page by the server's clock.
-- Timestamps are timestamptz, day keys are date, flags are integers (0/1), and the JSON-valued
-- columns (events, bundle_ids) are text holding the JSON. There are no foreign keys between
-- the tables: the app uploads one table at a time in no fixed order.

create table if not exists public.tasks (
    id uuid primary key,
    user_id uuid not null,
    title text not null default '',
    is_completed integer not null default 0,
    priority text,
    due_date timestamptz,
    project_tag text,
    goal_id uuid,
    focus_session_id uuid,
    sort_order integer not null default 0,
    created_at timestamptz not null default now(),
    updated_at timestamptz,
    deleted_at timestamptz,
    server_updated_at timestamptz not null default clock_timestamp()
);

create table if not exists public.goals (
    id uuid primary key,
    user_id uuid not null,
    title text not null default '',
    description text,
    color text not null default '#007AFF',
    due_date date,
    is_completed integer not null default 0,
    completed_at timestamptz,
    sort_order integer not null default 0,
    created_at timestamptz not null default now(),
    updated_at timestamptz,
    deleted_at timestamptz,
    server_updated_at timestamptz not null default clock_timestamp()
);

create table if not exists public.habits (
    id uuid primary key,
    user_id uuid not null,
    name text not null default '',
    description text,
    color text not null default 'blue',
    target_focus_seconds integer not null default 1800,
    weekly_frequency_goal integer not null default 7,
    is_archived integer not null default 0,
    auto_complete_from_focus integer not null default 0,
    daily_time_goal_minutes integer not null default 0,
    sort_order integer not null default 0,
    created_at timestamptz not null default now(),
    updated_at timestamptz,
    deleted_at timestamptz,
    server_updated_at timestamptz not null default clock_timestamp()
);

create table if not exists public.habit_completions (
    id uuid primary key,
    user_id uuid not null,
    habit_id uuid not null,
    completed_at timestamptz not null default now(),
    date date,
    note text,
    is_automatic integer not null default 0,
    focus_session_id uuid,
    completion_source text,
    updated_at timestamptz,
    deleted_at timestamptz,
    server_updated_at timestamptz not null default clock_timestamp()
);

create table if not exists public.focus_sessions (
    id uuid primary key,
    user_id uuid not null,
    title text not null default '',
    start_time timestamptz not null default now(),
    end_time timestamptz,
    duration double precision not null default 0,
    is_paused integer not null default 0,
    paused_at timestamptz,
    total_paused_time double precision not null default 0,
    events text default '[]',
    distraction_time_seconds integer not null default 0,
    habit_id uuid,
    created_at timestamptz not null default now(),
    updated_at timestamptz,
    deleted_at timestamptz,
    server_updated_at timestamptz not null default clock_timestamp()
);

create table if not exists public.app_groups (
    id uuid primary key,
    user_id uuid not null,
    name text not null default '',
    bundle_ids text not null default '[]',
    created_at timestamptz not null default now(),
    updated_at timestamptz,
    deleted_at timestamptz,
    server_updated_at timestamptz not null default clock_timestamp()
);

create table if not exists public.focus_session_presets (
    id uuid primary key,
    user_id uuid not null,
    name text not null default '',
    sort_order integer not null default 0,
    created_at timestamptz not null default now(),
    updated_at timestamptz,
    deleted_at timestamptz,
    server_updated_at timestamptz not null default clock_timestamp()
);

-- One active completion per habit and day: a second one is a unique violation (HTTP 409);
-- the app that sent it replaces it with this one when it pulls it.
create unique index if not exists habit_completions_one_active_per_day
    on public.habit_completions (user_id, habit_id, date)
    where deleted_at is null;

-- Last writer wins on the server too: an update that carries an older updated_at than the
-- stored row is dropped, so a device pushing old edits late cannot overwrite newer ones.
-- Every write that does land is stamped with the server's clock.
create or replace function public.lirn_stamp_row() returns trigger
language plpgsql as $$
begin
    if tg_op = 'UPDATE' and new.updated_at < old.updated_at then
        return null;
    end if;
    new.server_updated_at := clock_timestamp();
    return new;
end
$$;

do $$
declare
    t text;
begin
    foreach t in array array['tasks', 'goals', 'habits', 'habit_completions', 'focus_sessions',
                             'app_groups', 'focus_session_presets']
    loop
        execute format('create or replace trigger lirn_stamp_row before insert or update on public.%I '
                       'for each row execute function public.lirn_stamp_row()', t);
        -- The app pulls by updated_at or by server_updated_at, always within one user's rows.
        execute format('create index if not exists %I on public.%I (user_id, updated_at, id)',
                       t || '_user_updated_at', t);
        execute format('create index if not exists %I on public.%I (user_id, server_updated_at, id)',
                       t || '_user_server_updated_at', t);
    end loop;
end
$$;
